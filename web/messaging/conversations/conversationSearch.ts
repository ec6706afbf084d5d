import type { DmMessage } from '../../core/api';
import { sameId } from '../../core/ids';
import { containsLink, withinQueryDates } from '../search';
import type { SearchQuery } from '../search';

/** Who "from:" can name in one conversation. */
export interface ConversationPeople {
  ownUserId: string | null;
  ownUsername: string;
  /** Everyone else's messages answer to the conversation's title. */
  title: string;
}

// Words that name oneself in a "from:" value, besides one's own username.
const SELF_WORDS = ' я вы me self';

function fromMatches(value: string, message: DmMessage, people: ConversationPeople): boolean {
  const own = sameId(message.author_id, people.ownUserId);
  const names = own ? `${people.ownUsername}${SELF_WORDS}` : people.title;
  return names.toLowerCase().includes(value);
}

function hasMatches(value: string, content: string): boolean {
  return (value === 'link' || value === 'embed') && containsLink(content);
}

/** Conversations hold plain text only: "has:" finds links and nothing else, "mentions:" nothing. */
export function matchesConversationSearch(
  message: DmMessage,
  query: SearchQuery,
  people: ConversationPeople,
): boolean {
  if (!message.content.toLowerCase().includes(query.text)) return false;
  if (query.from !== undefined && !fromMatches(query.from, message, people)) return false;
  if (query.has !== undefined && !hasMatches(query.has, message.content)) return false;
  if (query.mentions !== undefined) return false;
  return withinQueryDates(query, message.created_at);
}
