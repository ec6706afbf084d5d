import { describe, expect, it } from 'vitest';
import { recentEmojis, recentStickerIds, recordRecentEmoji, recordRecentSticker } from './recents';

describe('recent emoji and stickers', () => {
  it('keeps one copy of an emoji picked twice, at the head', () => {
    ['😀', '👍', '😀'].forEach(recordRecentEmoji);
    expect(recentEmojis()).toEqual(['😀', '👍']);
    expect(JSON.parse(localStorage.getItem('velmora_recent_emojis')!)).toEqual(['😀', '👍']);
  });

  it.each([
    ['emoji', recordRecentEmoji, recentEmojis, 24],
    ['stickers', recordRecentSticker, recentStickerIds, 16],
  ])('the next distinct %s past the limit pushes out the oldest', (_kind, record, read, limit) => {
    for (let index = 0; index <= limit; index++) record(`e${index}`);
    const stored = read();
    expect(stored).toHaveLength(limit);
    expect(stored[0]).toBe(`e${limit}`);
    expect(stored).not.toContain('e0');
  });

  it.each([
    ['{broken', []],
    ['{"a":1}', []],
    ['["😀", 3, null, "🔥"]', ['😀', '🔥']],
  ])('reads %s as %j', (stored, expected) => {
    localStorage.setItem('velmora_recent_emojis', stored);
    expect(recentEmojis()).toEqual(expected);
  });
});
