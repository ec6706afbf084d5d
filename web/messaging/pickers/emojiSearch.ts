// Keyword search over standard emoji. The emoji picker brings the full catalogue; until then this
// short table of everyday emoji answers the composer's ":" suggestions.
import { settings } from '../../core/settings';

const RECENT_EMOJI_LIMIT = 24;

interface EmojiEntry {
  emoji: string;
  keywords: readonly string[];
}

export const EVERYDAY_EMOJI: readonly EmojiEntry[] = [
  { emoji: '😀', keywords: ['grinning', 'smile', 'happy'] },
  { emoji: '😂', keywords: ['joy', 'laugh', 'lol'] },
  { emoji: '🙂', keywords: ['slight_smile', 'smile'] },
  { emoji: '😉', keywords: ['wink'] },
  { emoji: '😍', keywords: ['heart_eyes', 'love'] },
  { emoji: '😎', keywords: ['sunglasses', 'cool'] },
  { emoji: '🤔', keywords: ['thinking', 'hmm'] },
  { emoji: '😢', keywords: ['cry', 'sad'] },
  { emoji: '😡', keywords: ['rage', 'angry'] },
  { emoji: '😮', keywords: ['open_mouth', 'wow'] },
  { emoji: '👍', keywords: ['thumbsup', '+1', 'like', 'yes'] },
  { emoji: '👎', keywords: ['thumbsdown', '-1', 'no'] },
  { emoji: '👋', keywords: ['wave', 'hello', 'hi'] },
  { emoji: '👏', keywords: ['clap', 'applause'] },
  { emoji: '🙏', keywords: ['pray', 'thanks', 'please'] },
  { emoji: '💪', keywords: ['muscle', 'strong'] },
  { emoji: '❤️', keywords: ['heart', 'love'] },
  { emoji: '🔥', keywords: ['fire', 'hot', 'lit'] },
  { emoji: '🎉', keywords: ['tada', 'party', 'congrats'] },
  { emoji: '✅', keywords: ['white_check_mark', 'check', 'done'] },
  { emoji: '❌', keywords: ['x', 'cross', 'no'] },
  { emoji: '⭐', keywords: ['star'] },
  { emoji: '🚀', keywords: ['rocket', 'launch'] },
  { emoji: '💯', keywords: ['100', 'hundred'] },
  { emoji: '👀', keywords: ['eyes', 'look'] },
  { emoji: '😴', keywords: ['sleeping', 'sleep'] },
  { emoji: '🤝', keywords: ['handshake', 'deal'] },
  { emoji: '☕', keywords: ['coffee'] },
];

/** Emoji whose keywords start with or contain the query, best matches first. */
export function searchEmojiByKeyword(query: string, limit: number): string[] {
  const wanted = query.toLowerCase();
  const rank = (entry: EmojiEntry) =>
    entry.keywords.some((keyword) => keyword.startsWith(wanted))
      ? 0
      : entry.keywords.some((keyword) => keyword.includes(wanted))
        ? 1
        : 2;
  return EVERYDAY_EMOJI.map((entry) => ({ entry, rank: rank(entry) }))
    .filter(({ rank }) => rank < 2)
    .sort((a, b) => a.rank - b.rank)
    .slice(0, limit)
    .map(({ entry }) => entry.emoji);
}

/** The most recent first, each once. */
export function recordRecentEmoji(emoji: string): void {
  const recent = settings.recentEmojis.read().filter((entry) => entry !== emoji);
  settings.recentEmojis.write([emoji, ...recent].slice(0, RECENT_EMOJI_LIMIT));
}
