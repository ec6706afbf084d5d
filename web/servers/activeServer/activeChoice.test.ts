import { describe, expect, it } from 'vitest';
import { chooseActiveChannel } from './activeChoice';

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
