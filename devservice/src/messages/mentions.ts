import type { FastifyInstance } from 'fastify';
import { canSeeChannel, channelsOfServer } from '../channels/store.js';
import type { ServiceContext } from '../context.js';
import { requireCaller } from '../http/guard.js';
import { memberAccess } from '../servers/access.js';
import { hasPermission, Permission } from '../servers/permissions.js';
import { serversOfUser } from '../servers/store.js';

const BROADCAST_MENTIONS = ['@everyone', '@here'];

/** True when the text names the user, one of their roles, or everyone; ids compare in lower case. */
export function mentionsUser(content: string, userId: string, roleIds: readonly string[]): boolean {
  const text = content.toLowerCase();
  if (text.includes(`<@${userId.toLowerCase()}>`)) return true;
  if (roleIds.some((roleId) => text.includes(`<@&${roleId.toLowerCase()}>`))) return true;
  return BROADCAST_MENTIONS.some((token) => text.includes(token));
}

export function registerMentionRoutes(app: FastifyInstance, ctx: ServiceContext): void {
  const { db } = ctx;
  // Only messages after the user's own last message in the channel count as unread mentions.
  const candidates = db.prepare(
    `SELECT content FROM messages
     WHERE channel_id = ? AND author_id != ? AND deleted_at IS NULL AND system_kind IS NULL
       AND seq > COALESCE((SELECT MAX(seq) FROM messages WHERE channel_id = ? AND author_id = ?), 0)
       AND (content LIKE '%<@%' OR content LIKE '%@everyone%' OR content LIKE '%@here%')`,
  );

  app.get('/users/@me/mentions', async (request) => {
    const caller = requireCaller(db, request);
    const counts: { channel_id: string; count: number }[] = [];
    for (const server of serversOfUser(db, caller.userId)) {
      const access = memberAccess(db, server, caller.userId);
      if (access === undefined || !hasPermission(access.mask, Permission.READ_MESSAGES)) continue;
      for (const channel of channelsOfServer(db, server.id)) {
        if (!canSeeChannel(db, access, channel)) continue;
        const rows = candidates.all(channel.id, caller.userId, channel.id, caller.userId) as {
          content: string;
        }[];
        const count = rows.filter((row) => mentionsUser(row.content, caller.userId, access.roleIds)).length;
        if (count > 0) counts.push({ channel_id: channel.id, count });
      }
    }
    return counts;
  });
}
