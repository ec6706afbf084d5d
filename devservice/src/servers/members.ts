import type { FastifyInstance, RouteHandler } from 'fastify';
import type { ServiceContext } from '../context.js';
import type { Db } from '../db/database.js';
import { fieldsOf } from '../http/body.js';
import { badRequest, forbidden, notFound } from '../http/errors.js';
import { body, nullableText, saying } from '../http/schemas.js';
import { userLook, type UserRow } from '../users/store.js';
import { memberAccess, outranks, requireServerAccess } from './access.js';
import { Permission } from './permissions.js';
import { manageableRole } from './roles.js';

interface MemberRow extends UserRow {
  nickname: string | null;
  server_muted: number;
  server_deafened: number;
  role_ids: string | null;
}

/** Member records of a server, or of one member when `userId` is given. */
export function memberRecords(db: Db, serverId: string, userId?: string) {
  const rows = db
    .prepare(
      `SELECT u.*, m.nickname, m.server_muted, m.server_deafened,
         (SELECT GROUP_CONCAT(mr.role_id) FROM member_roles mr
          WHERE mr.server_id = m.server_id AND mr.user_id = m.user_id) AS role_ids
       FROM members m JOIN users u ON u.id = m.user_id
       WHERE m.server_id = ? AND (? IS NULL OR m.user_id = ?)
       ORDER BY m.rowid`,
    )
    .all(serverId, userId ?? null, userId ?? null) as MemberRow[];
  return rows.map((row) => ({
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
        db.prepare('UPDATE members SET nickname = ? WHERE server_id = ? AND user_id = ?').run(
          nickname?.trim() || null,
          access.server.id,
          access.userId,
        );
      }
      return reply.code(204).send();
    },
  );

  // Giving and taking a role answer the same checks; only the write differs.
  const memberRoleRoute =
    (write: string): RouteHandler<MemberRoleParams> =>
    async (request, reply) => {
      const access = requireServerAccess(db, request, Permission.MANAGE_ROLES);
      const role = manageableRole(db, access, request.params.roleId);
      if (role.is_everyone === 1) throw badRequest('Роль @everyone есть у всех участников');
      const target = memberAccess(db, access.server, request.params.userId);
      if (target === undefined) throw notFound('Участник не найден');
      if (!outranks(access, target)) throw forbidden('Роль участника не ниже вашей высшей роли');
      db.prepare(write).run(access.server.id, target.userId, role.id);
      return reply.code(204).send();
    };

  const MEMBER_ROLE = '/servers/:serverId/members/:userId/roles/:roleId';
  app.put<MemberRoleParams>(
    MEMBER_ROLE,
    memberRoleRoute('INSERT OR IGNORE INTO member_roles (server_id, user_id, role_id) VALUES (?, ?, ?)'),
  );
  app.delete<MemberRoleParams>(
    MEMBER_ROLE,
    memberRoleRoute('DELETE FROM member_roles WHERE server_id = ? AND user_id = ? AND role_id = ?'),
  );
}
