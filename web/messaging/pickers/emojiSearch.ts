import { EMOJI_KEYWORDS } from './emojiKeywords';

export const PICKER_SEARCH_LIMIT = 40;

/** Emoji with a keyword that contains the query anywhere, in table order, at most `limit`. */
export function searchEmoji(query: string, limit: number = PICKER_SEARCH_LIMIT): string[] {
  const wanted = query.trim().toLowerCase();
  if (wanted === '') return [];
  const found: string[] = [];
  for (const { emoji, keywords } of EMOJI_KEYWORDS) {
    if (found.length >= limit) break;
    if (keywords.some((keyword) => keyword.toLowerCase().includes(wanted))) found.push(emoji);
  }
  return found;
}
