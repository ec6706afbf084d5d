import { describe, expect, it } from 'vitest';
import { isValidEmojiName, normaliseEmojiName, suggestEmojiName } from './emojiNames';

describe('suggested emoji names', () => {
  it.each([
    ['Party-Parrot.PNG', 'party_parrot'],
    ['12345.png', ''],
    ['0123456789abcdef0123456789ABCDEF.png', ''],
    ['deadbeefcafe.webp', 'deadbeefcafe'],
    ['my.cat.gif', 'my_cat'],
    ['__Котик тут__.png', ''],
    ['Кот-cat.png', 'cat'],
    ['!!!.png', ''],
    ['no-extension', 'no_extension'],
    [`${'z'.repeat(40)}.png`, 'z'.repeat(32)],
  ])('%s suggests "%s"', (fileName, suggestion) => {
    expect(suggestEmojiName(fileName)).toBe(suggestion);
  });
});

describe('typed emoji names', () => {
  it.each([
    ['Ok!', 'ok', true],
    ['!', '', false],
    ['a', 'a', false],
    ['  Big  Smile ', 'big_smile', true],
    ['Ёлка_2', '2', false],
  ])('"%s" is saved as "%s" (valid: %s)', (typed, saved, valid) => {
    expect(normaliseEmojiName(typed)).toBe(saved);
    expect(isValidEmojiName(normaliseEmojiName(typed))).toBe(valid);
  });
});
