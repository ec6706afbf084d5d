import type { Message } from '../../core/api';
import { sameId } from '../../core/ids';
import { firstCharacters } from '../composer';

/** Where the list ended when it was last seen: its channel and its newest message. */
export interface ListTail {
  channelId: string | null;
  lastId: string | null;
}

// More new messages at once than people write between two renders means the list moved to another
// stretch of history (a jump to the present), not that they arrived.
const MOST_AT_ONCE = 5;
const SPOKEN_LENGTH = 200;

export const tailOf = (channelId: string | null, messages: readonly Message[]): ListTail => ({
  channelId,
  lastId: messages.at(-1)?.id ?? null,
});

/**
 * The messages of other people that joined the end of the list since `before`. A channel that just
 * opened, older history loaded above, and the viewer's own messages bring none.
 */
export function arrivalsFromOthers(
  before: ListTail,
  channelId: string | null,
  messages: readonly Message[],
  viewerId: string | null,
): Message[] {
  if (before.lastId === null || channelId === null || !sameId(before.channelId, channelId)) return [];
  const at = messages.findIndex((message) => message.id === before.lastId);
  if (at < 0) return [];
  const newer = messages.slice(at + 1);
  if (newer.length > MOST_AT_ONCE) return [];
  return newer.filter((message) => message.system_kind === null && !sameId(message.author_id, viewerId));
}

/** What a screen reader says for an arrived message: who wrote it and what. */
export function spokenArrival(authorName: string, message: Message): string {
  const text = message.content.trim() || 'вложение';
  return `${authorName}: ${firstCharacters(text, SPOKEN_LENGTH)}`;
}
