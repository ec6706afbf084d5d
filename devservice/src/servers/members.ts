import type { FastifyInstance, RouteHandler } from 'fastify';
import type { ServiceContext } from '../context.js';
import type { Db } from '../db/database.js';
import { fieldsOf } from '../http/body.js';
import { badRequest, forbidden, notFound } from '../http/errors.js';
import { body, nullableText, saying } from '../http/schemas.js';
import { userLook } from '../users/store.js';
import { memberAccess, outranks, requireServerAccess } from './access.js';
import { Permission } from './permissions.js';
import { manageableRole } from './roles.js';
import { giveRole, memberRows, setNickname, takeRole } from './store.js';

/** Member records of a server, or of one member when `userId` is given. */
export function memberRecords(db: Db, serverId: string, userId?: string) {
  return memberRows(db, serverId, userId).map((row) => ({
    user_id: row.id,
    username: row.username,
    discriminator: row.discriminator,
    nickname: row.nickname,
    ...userLook(db, row),
    verified: row.verified === 1,
    role_ids: row.role_ids?.split(',') ?? [],
    server_muted: row.server_muted === 1,
    server_deafened: row.server_deafened === 1,
  }));
}

const MEMBER_PROFILE = body({
  nickname: saying('Ник на сервере — не больше 32 символов', nullableText(32)),
});

type MemberRoleParams = { Params: { serverId: string; userId: string; roleId: string } };

export function registerMemberRoutes(app: FastifyInstance, ctx: ServiceContext): void {
  const { db } = ctx;

  app.get<{ Params: { serverId: string } }>('/servers/:serverId/members', async (request) => {
    const access = requireServerAccess(db, request);
    return memberRecords(db, access.server.id);
  });

  app.patch<{ Params: { serverId: string }; Body: { nickname?: string | null } | null }>(
    '/servers/:serverId/members/@me',
    { schema: { body: MEMBER_PROFILE } },
    async (request, reply) => {
      const access = requireServerAccess(db, request);
      const { nickname } = fieldsOf(request.body);
      if (nickname !== undefined) {
        setNickname(db, access.server.id, access.userId, nickname?.trim() || null);
      }
      return reply.code(204).send();
    },
  );

  // Giving and taking a role answer the same checks; only the write differs.
  const memberRoleRoute =
    (write: typeof giveRole): RouteHandler<MemberRoleParams> =>
    async (request, reply) => {
      const access = requireServerAccess(db, request, Permission.MANAGE_ROLES);
      const role = manageableRole(db, access, request.params.roleId);
      if (role.is_everyone === 1) throw badRequest('Роль @everyone есть у всех участников');
      const target = memberAccess(db, access.server, request.params.userId);
      if (target === undefined) throw notFound('Участник не найден');
      if (!outranks(access, target)) throw forbidden('Роль участника не ниже вашей высшей роли');
      write(db, access.server.id, target.userId, role.id);
      return reply.code(204).send();
    };

  const MEMBER_ROLE = '/servers/:serverId/members/:userId/roles/:roleId';
  app.put<MemberRoleParams>(MEMBER_ROLE, memberRoleRoute(giveRole));
  app.delete<MemberRoleParams>(MEMBER_ROLE, memberRoleRoute(takeRole));
}
