import { sameId } from '../../core/ids';

export interface ServerBadge {
  mentions: number;
  unread: number;
}

export const NO_BADGE: ServerBadge = { mentions: 0, unread: 0 };

/** Only the active server's channels are loaded, so only its pill can carry a badge. */
export function serverBadge(
  serverId: string,
  channels: readonly { id: string; server_id: string }[],
  mentionCounts: readonly { channel_id: string; count: number }[],
  unreadChannelIds: readonly string[],
): ServerBadge {
  const own = new Set(
    channels
      .filter((channel) => sameId(channel.server_id, serverId))
      .map((channel) => channel.id.toLowerCase()),
  );
  if (own.size === 0) return NO_BADGE;
  const mentions = mentionCounts.reduce(
    (sum, entry) => (own.has(entry.channel_id.toLowerCase()) ? sum + entry.count : sum),
    0,
  );
  const unread = [...own].filter((id) => unreadChannelIds.some((unreadId) => sameId(unreadId, id))).length;
  return { mentions, unread };
}

export function sumBadges(badges: readonly ServerBadge[]): ServerBadge {
  return badges.reduce(
    (sum, badge) => ({ mentions: sum.mentions + badge.mentions, unread: sum.unread + badge.unread }),
    NO_BADGE,
  );
}
