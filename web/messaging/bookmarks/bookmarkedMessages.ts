import type { Message } from '../../core/api';
import { sameId } from '../../core/ids';

/** The loaded messages of the active channel that are bookmarked, newest first. Bookmarks of other
 * channels stay stored without being listed. */
export function bookmarkedMessages(
  messages: readonly Message[],
  activeChannelId: string | null,
  bookmarkedIds: readonly string[],
): Message[] {
  const wanted = new Set(bookmarkedIds.map((id) => id.toLowerCase()));
  return messages
    .filter((message) => sameId(message.channel_id, activeChannelId) && wanted.has(message.id.toLowerCase()))
    .sort((a, b) => Date.parse(b.created_at) - Date.parse(a.created_at));
}
