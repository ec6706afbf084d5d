import type { Message } from '../../core/api';
import type { KnownPeople } from '../../servers/moderation';
import { sameId } from '../../core/ids';
import { isEmptyQuery, type SearchQuery } from './parseSearchQuery';
import { containsLink, withinQueryDates } from './queryInstant';

export const CHANNEL_SEARCH_LIMIT = 20;

/** Up to `limit` messages of an oldest-first list that pass, newest first. Walking backwards
 * stops at the limit instead of testing the whole history. */
export function newestMatching(
  messages: readonly Message[],
  limit: number,
  passes: (message: Message) => boolean,
): Message[] {
  const found: Message[] = [];
  for (let index = messages.length - 1; index >= 0 && found.length < limit; index -= 1) {
    const message = messages[index]!;
    if (passes(message)) found.push(message);
  }
  return found;
}

/** Whom "from:" and "mentions:" can name in the active channel. */
export type ChannelPeople = Pick<KnownPeople, 'ownUser' | 'members'>;

/** "from:" knows the user and the server's members; anyone else has no name to match. */
function authorName(authorId: string, { ownUser, members }: ChannelPeople): string {
  if (ownUser && sameId(ownUser.id, authorId)) return ownUser.username;
  const member = members.find((candidate) => sameId(candidate.user_id, authorId));
  return member ? member.nickname || member.username : '';
}

/** The mention tokens of every member whose username or nickname holds the value. */
function mentionTokens(value: string, { members }: ChannelPeople): string[] {
  return members
    .filter(
      (member) =>
        member.username.toLowerCase().includes(value) ||
        (member.nickname ?? '').toLowerCase().includes(value),
    )
    .map((member) => `<@${member.user_id.toLowerCase()}>`);
}

const ATTACHMENT_KINDS = new Set(['image', 'video', 'audio']);

function hasMatches(value: string, message: Message): boolean {
  if (value === 'link' || value === 'embed') return containsLink(message.content);
  if (value === 'file') return message.attachments.length > 0;
  if (ATTACHMENT_KINDS.has(value)) return message.attachments.some((attachment) => attachment.kind === value);
  return true;
}

function matches(
  message: Message,
  query: SearchQuery,
  people: ChannelPeople,
  mentions: string[] | null,
): boolean {
  const content = message.content.toLowerCase();
  if (!content.includes(query.text)) return false;
  if (query.from !== undefined && !authorName(message.author_id, people).toLowerCase().includes(query.from)) {
    return false;
  }
  if (mentions !== null && !mentions.some((token) => content.includes(token))) return false;
  if (query.has !== undefined && !hasMatches(query.has, message)) return false;
  return withinQueryDates(query, message.created_at);
}

/** The loaded messages the query finds, newest first, at most twenty; nothing for a blank query. */
export function searchChannelMessages(
  messages: readonly Message[],
  query: SearchQuery,
  people: ChannelPeople,
): Message[] {
  if (isEmptyQuery(query)) return [];
  const mentions = query.mentions === undefined ? null : mentionTokens(query.mentions, people);
  return newestMatching(messages, CHANNEL_SEARCH_LIMIT, (message) =>
    matches(message, query, people, mentions),
  );
}
