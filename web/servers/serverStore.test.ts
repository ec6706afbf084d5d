import { beforeEach, expect, it } from 'vitest';
import { markMemberVerified, useServerStore } from './serverStore';
import { memberRecord } from './testing/fixtures';

beforeEach(() => useServerStore.setState({ members: [memberRecord('u-ann'), memberRecord('u-bob')] }));

it('a live verified badge reaches only that member, whatever the letter case of the id', () => {
  markMemberVerified('U-BOB', true);
  expect(useServerStore.getState().members.map((member) => member.verified)).toEqual([false, true]);
});

it('a user who is not a member leaves the list as it was', () => {
  const before = useServerStore.getState().members;
  markMemberVerified('u-eve', true);
  expect(useServerStore.getState().members).toBe(before);
});
