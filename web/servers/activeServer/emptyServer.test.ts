import { renderHook } from '@testing-library/react';
import { beforeEach, expect, it } from 'vitest';
import { useClientStore } from '../../core/store/ClientStore';
import { useServerStore } from '../serverStore';
import { channelRecord, resetServerStores, signedInWithServer } from '../testing/fixtures';
import { useActiveServerHasNoChannels } from './emptyServer';

beforeEach(() => {
  resetServerStores();
  signedInWithServer('u-owner');
});

it.each([
  ['while the first switch is still loading', null, [], false],
  ['while the lists of the previous server are still shown', 's0', [], false],
  ['once the active server answered with no channels', 's1', [], true],
  ['once the active server answered with channels', 's1', [channelRecord('c1', 's1')], false],
])('says the server has no channels %s: %s', (_case, loadedServerId, channels, expected) => {
  useServerStore.setState({ loadedServerId });
  useClientStore.setState({ channels });
  const { result } = renderHook(() => useActiveServerHasNoChannels());
  expect(result.current).toBe(expected);
});
