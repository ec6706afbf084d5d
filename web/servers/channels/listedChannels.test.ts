import { describe, expect, it } from 'vitest';
import type { Channel } from '../../core/api/records';
import { channelRecord } from '../testing/fixtures';
import { listedChannels, toggledCategory } from './listedChannels';

const channel = (id: string, changes: Partial<Channel> = {}) => channelRecord(id, 's1', changes);

const channels = [
  channel('welcome', { channel_type: 'welcome', welcome_enabled: false }),
  channel('general'),
  channel('cat', { channel_type: 'category' }),
  channel('inside'),
  channel('inside-voice', { channel_type: 'voice' }),
  channel('cat2', { channel_type: 'category' }),
  channel('after'),
];

const ids = (list: Channel[]) => list.map((entry) => entry.id);

describe('listedChannels', () => {
  it.each([
    [
      'owner, nothing folded',
      true,
      [],
      null,
      ['welcome', 'general', 'cat', 'inside', 'inside-voice', 'cat2', 'after'],
    ],
    [
      'member sees no disabled welcome',
      false,
      [],
      null,
      ['general', 'cat', 'inside', 'inside-voice', 'cat2', 'after'],
    ],
    [
      'folded category hides up to the next one',
      true,
      ['cat'],
      null,
      ['welcome', 'general', 'cat', 'cat2', 'after'],
    ],
    [
      'folded category keeps the active channel',
      false,
      ['CAT'],
      'inside-voice',
      ['general', 'cat', 'inside-voice', 'cat2', 'after'],
    ],
    [
      'last category folded',
      false,
      ['cat2'],
      'general',
      ['general', 'cat', 'inside', 'inside-voice', 'cat2'],
    ],
  ])('%s', (_name, isOwner, collapsedCategoryIds, activeChannelId, expected) => {
    expect(ids(listedChannels(channels, { isOwner, collapsedCategoryIds, activeChannelId }))).toEqual(
      expected,
    );
  });

  it('lists an enabled welcome channel for everyone', () => {
    const enabled = [channel('w', { channel_type: 'welcome', welcome_enabled: true })];
    expect(
      ids(listedChannels(enabled, { isOwner: false, collapsedCategoryIds: [], activeChannelId: null })),
    ).toEqual(['w']);
  });
});

describe('toggledCategory', () => {
  it('adds a category once and removes it regardless of case', () => {
    expect(toggledCategory(['a'], 'B')).toEqual(['a', 'B']);
    expect(toggledCategory(['a', 'B'], 'b')).toEqual(['a']);
  });
});
