import type { Message } from '../../core/api';

/** Messages of one author closer than this join the row above them. */
export const GROUP_WINDOW_MS = 300_000;

type Groupable = Pick<Message, 'author_id' | 'reply_to_message_id' | 'created_at'>;

/** Day boundaries do not break a group; a reply always starts a full row of its own. */
export function isGrouped(previous: Groupable | undefined, message: Groupable): boolean {
  if (!previous || message.reply_to_message_id) return false;
  if (previous.author_id.toLowerCase() !== message.author_id.toLowerCase()) return false;
  const gap = Date.parse(message.created_at) - Date.parse(previous.created_at);
  return gap < GROUP_WINDOW_MS;
}
