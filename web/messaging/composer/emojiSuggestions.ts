export const MAX_EMOJI_SUGGESTIONS = 8;

// ":" at the start or after white space, then at least two query characters up to the end.
const EMOJI_QUERY = /(^|\s):([A-Za-z0-9_+-]{2,})$/;

export interface EmojiQuery {
  /** Where the ":" stands in the text. */
  start: number;
  query: string;
}

export function emojiQuery(text: string): EmojiQuery | null {
  const match = EMOJI_QUERY.exec(text);
  if (!match) return null;
  return { start: match.index + match[1]!.length, query: match[2]! };
}

export function insertEmoji(text: string, query: EmojiQuery, emoji: string): string {
  return text.slice(0, query.start) + emoji;
}
