import type { FastifyInstance } from 'fastify';
import { canSeeChannel, channelById } from '../channels/store.js';
import type { ServiceContext } from '../context.js';
import { memberAccess, type MemberAccess } from '../servers/access.js';
import { hasPermission, Permission } from '../servers/permissions.js';
import { serverById } from '../servers/store.js';
import { unreadMentionCounts } from './store.js';

export function registerMentionRoutes(app: FastifyInstance, ctx: ServiceContext): void {
  const { db } = ctx;

  app.get('/users/@me/mentions', async (request) => {
    const { caller } = request;
    // Someone who lost the right to read a channel keeps its rows; they count only while it is readable.
    const standing = new Map<string, MemberAccess | undefined>();
    const accessIn = (serverId: string) => {
      if (!standing.has(serverId)) {
        const server = serverById(db, serverId);
        standing.set(serverId, server && memberAccess(db, server, caller.userId));
      }
      return standing.get(serverId);
    };
    return unreadMentionCounts(db, caller.userId).filter(({ channel_id: channelId }) => {
      const channel = channelById(db, channelId);
      const access = channel && accessIn(channel.server_id);
      return (
        access !== undefined &&
        hasPermission(access.mask, Permission.READ_MESSAGES) &&
        canSeeChannel(db, access, channel!)
      );
    });
  });
}
