import { describe, expect, it } from 'vitest';
import { EMOJI_CATEGORIES } from './emojiCategories';
import { EMOJI_KEYWORDS } from './emojiKeywords';
import { searchEmoji } from './emojiSearch';

describe('emoji tables', () => {
  it('holds 200 distinct emoji in five categories, in their order and with their ends in place', () => {
    expect(EMOJI_CATEGORIES.map(({ name, emoji }) => [name, emoji.length, emoji[0], emoji.at(-1)])).toEqual([
      ['Смайлы', 80, '😀', '😈'],
      ['Жесты', 30, '👍', '🫶'],
      ['Сердца', 20, '❤️', '♥️'],
      ['Символы', 30, '🔥', '🌙'],
      ['Объекты', 40, '🎮', '📌'],
    ]);
    expect(new Set(EMOJI_CATEGORIES.flatMap(({ emoji }) => emoji)).size).toBe(200);
  });

  it('keys 94 searchable emoji, all in a category except 🤨', () => {
    const categorised = new Set(EMOJI_CATEGORIES.flatMap(({ emoji }) => emoji));
    expect(EMOJI_KEYWORDS).toHaveLength(94);
    expect(EMOJI_KEYWORDS.filter(({ emoji }) => !categorised.has(emoji)).map(({ emoji }) => emoji)).toEqual([
      '🤨',
    ]);
  });
});

describe('searchEmoji', () => {
  it.each([
    ['серд', ['❤️', '🧡', '💛', '💚', '💙', '💜', '🖤', '🤍', '💔', '💕', '💖']],
    ['+1', ['👍']],
    ['  СОМН ', ['🤨']],
    [':smile:', []],
    ['   ', []],
    ['heart', ['🥰', '😍', '🫶', '❤️', '🧡', '💛', '💚', '💙', '💜', '🖤', '🤍', '💔', '💕', '💖']],
  ])('%j finds %j in table order', (query, found) => {
    expect(searchEmoji(query)).toEqual(found);
  });

  it('stops at the limit', () => {
    expect(searchEmoji('серд', 3)).toEqual(['❤️', '🧡', '💛']);
    expect(searchEmoji('a')).toHaveLength(40);
  });
});
