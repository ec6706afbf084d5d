import type { FastifyInstance } from 'fastify';
import type { PictureField, ServiceContext } from '../context.js';
import { fieldsOf } from '../http/body.js';
import { originOf } from '../http/urls.js';
import { requireOwner, requireServerAccess } from './access.js';
import { inviteFor } from './invites.js';
import { memberRecords } from './members.js';
import { requireRoomForServer } from './membership.js';
import { Permission } from './permissions.js';
import { body } from '../http/schemas.js';
import {
  applyServerChanges,
  checkServerName,
  SERVER_NAME,
  SERVER_SETTINGS,
  type ServerSettings,
  serverChanges,
} from './settings.js';
import { createServer, deleteServer, serverById, serverRecord, serversOfUser } from './store.js';

type ServerParams = { Params: { serverId: string } };

export function registerServerRoutes(app: FastifyInstance, ctx: ServiceContext): void {
  const { db } = ctx;

  app.get('/servers', async (request) => {
    const { caller } = request;
    return serversOfUser(db, caller.userId).map(serverRecord);
  });

  app.post<{ Body: { name: string } }>(
    '/servers',
    { schema: { body: body({ name: SERVER_NAME }, ['name']) } },
    async (request) => {
      const { caller } = request;
      const name = checkServerName(request.body.name);
      requireRoomForServer(db, caller.userId);
      return serverRecord(createServer(db, caller.userId, name));
    },
  );

  app.patch<ServerParams & { Body: ServerSettings | null }>(
    '/servers/:serverId',
    { schema: { body: SERVER_SETTINGS } },
    async (request) => {
      const access = requireServerAccess(db, request, Permission.MANAGE_SERVER);
      const wearer = { userId: access.userId, origin: originOf(request) };
      const editor = {
        db,
        checkPicture: (field: PictureField, value: string | null, current: string) =>
          ctx.checkPicture(wearer, field, value, current),
      };
      applyServerChanges(db, access.server.id, serverChanges(editor, access.server, fieldsOf(request.body)));
      return serverRecord(serverById(db, access.server.id)!);
    },
  );

  app.delete<ServerParams>('/servers/:serverId', async (request, reply) => {
    const access = requireServerAccess(db, request);
    requireOwner(access, 'Удалить сервер может только владелец');
    deleteServer(db, access.server.id);
    return reply.code(204).send();
  });

  app.post<ServerParams>('/servers/:serverId/invites', async (request) => {
    const access = requireServerAccess(db, request, Permission.CREATE_INVITE);
    return { code: inviteFor(db, access.server.id, access.userId) };
  });

  app.get<ServerParams>('/servers/:serverId/members/@me', async (request) => {
    const access = requireServerAccess(db, request);
    return memberRecords(db, access.server.id, access.userId)[0];
  });
}
