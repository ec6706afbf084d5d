import { describe, expect, it } from 'vitest';
import type { Channel, ChannelType } from '../../core/api/records';
import { channelRecord } from '../testing/fixtures';
import { isDragDistance, reorderedChannels } from './channelOrder';

function list(...rows: [string, ChannelType][]): Channel[] {
  return rows.map(([id, channel_type], position) =>
    channelRecord(id, 's1', { channel_type, position: position + 10 }),
  );
}

const channels = list(
  ['general', 'text'],
  ['cat', 'category'],
  ['a', 'text'],
  ['b', 'voice'],
  ['cat2', 'category'],
  ['c', 'text'],
);

describe('reorderedChannels', () => {
  it.each([
    [
      'category with its channels below a later channel',
      'cat',
      'c',
      ['general', 'cat2', 'c', 'cat', 'a', 'b'],
    ],
    ['single channel up onto an earlier one', 'c', 'general', ['c', 'general', 'cat', 'a', 'b', 'cat2']],
    ['single channel down past a category', 'general', 'cat', ['cat', 'general', 'a', 'b', 'cat2', 'c']],
    ['later category up before an earlier channel', 'cat2', 'a', ['general', 'cat', 'cat2', 'c', 'a', 'b']],
  ])('moves %s', (_name, dragged, target, expected) => {
    const moved = reorderedChannels(channels, dragged, target);
    expect(moved?.map((channel) => channel.id)).toEqual(expected);
    expect(moved?.map((channel) => channel.position)).toEqual([0, 1, 2, 3, 4, 5]);
  });

  it.each([
    ['a category onto one of its own channels', 'cat', 'b'],
    ['a channel onto itself', 'a', 'a'],
    ['an unknown target', 'a', 'missing'],
  ])('does nothing for %s', (_name, dragged, target) => {
    expect(reorderedChannels(channels, dragged, target)).toBeNull();
  });
});

describe('isDragDistance', () => {
  it.each([
    [4, false],
    [-4, false],
    [5, true],
    [-5, true],
  ])('a vertical move of %i px starts a drag: %s', (dy, expected) => {
    expect(isDragDistance(100, 100 + dy)).toBe(expected);
  });
});
