import type { Channel, Message } from '../../core/api';
import { sameId } from '../../core/ids';
import { newestMatching } from '../search';

export const INBOX_MENTIONS_LIMIT = 50;

/** The active server's unread channels (categories have nothing to read), by name. */
export function unreadChannelsOf(
  channels: readonly Channel[],
  serverId: string | null,
  unreadIds: readonly string[],
): Channel[] {
  return channels
    .filter(
      (channel) =>
        channel.channel_type !== 'category' &&
        sameId(channel.server_id, serverId) &&
        unreadIds.some((id) => sameId(id, channel.id)),
    )
    .sort((first, second) => first.name.localeCompare(second.name, 'ru'));
}

/** Loaded messages that mention the user, newest first, at most fifty. */
export function mentionsOf(messages: readonly Message[], ownId: string | null): Message[] {
  if (!ownId) return [];
  const token = `<@${ownId.toLowerCase()}>`;
  return newestMatching(messages, INBOX_MENTIONS_LIMIT, (message) =>
    message.content.toLowerCase().includes(token),
  );
}
