import type { FastifyInstance } from 'fastify';
import type { ServiceContext } from '../context.js';
import { notFound } from '../http/errors.js';
import { inviteServerId, serverById, serverRecord } from '../servers/store.js';
import { joinServer } from './joining.js';

export function registerInviteJoinRoutes(app: FastifyInstance, ctx: ServiceContext): void {
  const { db } = ctx;

  app.post<{ Params: { code: string } }>('/invites/:code/join', async (request) => {
    // Codes are lower case; links may carry them in any case.
    const serverId = inviteServerId(db, request.params.code.toLowerCase());
    const server = serverId === undefined ? undefined : serverById(db, serverId);
    if (server === undefined) throw notFound('Приглашение недействительно');
    joinServer(ctx, server, request.caller.userId);
    return serverRecord(server);
  });
}
