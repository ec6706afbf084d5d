import { describe, expect, it } from 'vitest';
import { chooseActiveChannel, chooseActiveServer } from './activeChoice';

const channel = (id: string, channel_type: string) => ({ id, channel_type });

describe('chooseActiveChannel', () => {
  it.each([
    ['the current channel is kept when present', [channel('t1', 'text'), channel('v1', 'voice')], 'v1', 'v1'],
    [
      'the current channel is kept whatever the letter case',
      [channel('t1', 'text'), channel('v1', 'voice')],
      'V1',
      'v1',
    ],
    ['a current category is not kept', [channel('c1', 'category'), channel('t1', 'text')], 'c1', 't1'],
    [
      'a current channel from another server gives the first text one',
      [channel('v1', 'voice'), channel('t1', 'text')],
      'old',
      't1',
    ],
    [
      'only voice channels: the first voice one',
      [channel('c1', 'category'), channel('v1', 'voice'), channel('v2', 'voice')],
      null,
      'v1',
    ],
    ['rules before text still prefers text', [channel('r1', 'rules'), channel('t1', 'text')], null, 't1'],
    ['only categories: none', [channel('c1', 'category'), channel('c2', 'category')], 'c1', null],
    ['no channels: none', [], 'x', null],
  ])('%s', (_case, channels, current, expected) => {
    expect(chooseActiveChannel(channels, current)).toBe(expected);
  });
});

describe('chooseActiveServer', () => {
  const servers = [{ id: 's1' }, { id: 's2' }];
  it.each([
    ['the stored server when listed', 's2', 's2'],
    ['the stored server whatever the letter case', 'S2', 's2'],
    ['the first when the stored one is missing', 'gone', 's1'],
    ['the first when nothing is stored', null, 's1'],
  ])('%s', (_case, stored, expected) => {
    expect(chooseActiveServer(servers, stored)).toBe(expected);
  });

  it('none for an empty list', () => {
    expect(chooseActiveServer([], 's1')).toBeNull();
  });
});
