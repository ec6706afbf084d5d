import type { FastifyInstance } from 'fastify';
import type { ServiceContext } from '../context.js';
import type { Db } from '../db/database.js';
import { fieldsOf } from '../http/body.js';
import { badRequest, forbidden, notFound } from '../http/errors.js';
import { body, integer, nullableText, saying, text } from '../http/schemas.js';
import { type MemberAccess, requireServerAccess } from './access.js';
import { ALL_PERMISSIONS, Permission } from './permissions.js';
import {
  createLowestRole,
  deleteRole,
  privateChannelOnlyOpenedBy,
  roleById,
  type RoleRow,
  roleCount,
  rolesOf,
  updateRoleColumns,
} from './store.js';

const COLOR_PATTERN = /^#[0-9a-fA-F]{6}$/;
/** "@everyone" included; a channel's allowed roles are bounded the same. */
export const MAX_ROLES_PER_SERVER = 250;
const NAME_RULE = 'Название роли — от 1 до 64 символов';
const COLOR_RULE = 'Цвет роли должен быть в формате #RRGGBB';

interface RoleFields {
  name?: string;
  color?: string | null;
  permissions?: number;
  position?: number;
}

const ROLE_NAME = saying(NAME_RULE, text(64));
const ROLE_COLOR = saying(COLOR_RULE, nullableText(7));
const schemas = {
  create: body({ name: ROLE_NAME, color: ROLE_COLOR }, ['name']),
  update: body({
    name: ROLE_NAME,
    color: ROLE_COLOR,
    // Within 31 bits, so the bit checks below see the whole number rather than its low 32 bits.
    permissions: integer(0, ALL_PERMISSIONS),
    position: saying('Позиция роли должна быть больше 0', integer(1, Number.MAX_SAFE_INTEGER)),
  }),
};

export const roleRecord = ({ id, name, color, position, permissions }: RoleRow) => ({
  id,
  name,
  color,
  position,
  permissions,
});

/**
 * A role the caller may change, give or take: below their own highest role and granting nothing they
 * lack, unless they own the server, so nobody can raise themselves or someone at their level. A new
 * role lands at the bottom, so the rank alone would let a manager hand out what the owner put into it.
 */
export function manageableRole(db: Db, access: MemberAccess, roleId: string): RoleRow {
  const role = roleById(db, access.server.id, roleId);
  if (role === undefined) throw notFound('Роль не найдена');
  if (access.isOwner) return role;
  if (role.is_everyone === 0 && role.position >= access.topPosition) {
    throw forbidden('Можно управлять только ролями ниже своей высшей роли');
  }
  if ((role.permissions & ~access.mask) !== 0) {
    throw forbidden('Можно управлять только ролями, права которых есть у вас');
  }
  return role;
}

function checkRoleName(value: string): string {
  const name = value.trim();
  if (name.length < 1) throw badRequest(NAME_RULE);
  if (name === '@everyone') throw badRequest('Это название зарезервировано');
  return name;
}

function checkColor(value: string | null): string | null {
  if (value === null || value.trim() === '') return null;
  if (!COLOR_PATTERN.test(value.trim())) throw badRequest(COLOR_RULE);
  return value.trim().toUpperCase();
}

// A manager can hand out only what they hold themselves.
function checkPermissions(access: MemberAccess, value: number): number {
  if ((value & ~ALL_PERMISSIONS) !== 0) throw badRequest('Неизвестные биты прав');
  if (!access.isOwner && (value & ~access.mask) !== 0)
    throw forbidden('Нельзя выдать права, которых нет у вас');
  return value;
}

function checkPosition(access: MemberAccess, value: number): number {
  if (value >= access.topPosition) throw forbidden('Нельзя поднять роль до своей высшей роли или выше');
  return value;
}

function roleChanges(
  access: MemberAccess,
  role: RoleRow,
  body: RoleFields,
): Record<string, string | number | null> {
  const changes: Record<string, string | number | null> = {};
  const isEveryone = role.is_everyone === 1;
  if (body.name !== undefined) {
    if (isEveryone) throw badRequest('Роль @everyone нельзя переименовать');
    changes.name = checkRoleName(body.name);
  }
  if (body.color !== undefined) changes.color = checkColor(body.color);
  if (body.permissions !== undefined) changes.permissions = checkPermissions(access, body.permissions);
  if (body.position !== undefined) {
    if (isEveryone) throw badRequest('Роль @everyone всегда ниже остальных');
    changes.position = checkPosition(access, body.position);
  }
  return changes;
}

// Without its last allowed role a private channel would turn public, so the channel must change first.
function refuseIfLastKeyOfPrivateChannel(db: Db, roleId: string): void {
  const channelName = privateChannelOnlyOpenedBy(db, roleId);
  if (channelName !== undefined) {
    throw badRequest(
      `Только эта роль открывает приватный канал «${channelName}» — сначала измените доступ к нему`,
    );
  }
}

type RoleParams = { Params: { serverId: string; roleId: string } };

export function registerRoleRoutes(app: FastifyInstance, ctx: ServiceContext): void {
  const { db } = ctx;

  app.get<{ Params: { serverId: string } }>('/servers/:serverId/roles', async (request) => {
    const access = requireServerAccess(db, request);
    return rolesOf(db, access.server.id).map(roleRecord);
  });

  app.post<{ Params: { serverId: string }; Body: RoleFields & { name: string } }>(
    '/servers/:serverId/roles',
    { schema: { body: schemas.create } },
    async (request) => {
      const access = requireServerAccess(db, request, Permission.MANAGE_ROLES);
      const name = checkRoleName(request.body.name);
      const color = checkColor(request.body.color ?? null);
      if (roleCount(db, access.server.id) >= MAX_ROLES_PER_SERVER) {
        throw badRequest(`На сервере может быть не больше ${MAX_ROLES_PER_SERVER} ролей`);
      }
      const id = createLowestRole(db, access.server.id, name, color);
      return roleRecord(roleById(db, access.server.id, id)!);
    },
  );

  app.patch<RoleParams & { Body: RoleFields | null }>(
    '/servers/:serverId/roles/:roleId',
    { schema: { body: schemas.update } },
    async (request) => {
      const access = requireServerAccess(db, request, Permission.MANAGE_ROLES);
      const role = manageableRole(db, access, request.params.roleId);
      const changes = roleChanges(access, role, fieldsOf(request.body));
      // Column names come from roleChanges' fixed keys, never from the request.
      updateRoleColumns(db, role.id, changes);
      return roleRecord(roleById(db, access.server.id, role.id)!);
    },
  );

  app.delete<RoleParams>('/servers/:serverId/roles/:roleId', async (request, reply) => {
    const access = requireServerAccess(db, request, Permission.MANAGE_ROLES);
    const role = manageableRole(db, access, request.params.roleId);
    if (role.is_everyone === 1) throw badRequest('Роль @everyone нельзя удалить');
    refuseIfLastKeyOfPrivateChannel(db, role.id);
    deleteRole(db, role.id);
    return reply.code(204).send();
  });
}
