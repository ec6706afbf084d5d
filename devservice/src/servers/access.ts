import type { FastifyRequest } from 'fastify';
import type { Db } from '../db/database.js';
import { forbidden, notFound } from '../http/errors.js';
import { effectiveMask, hasPermission, PERMISSION_REFUSALS, type PermissionBit } from './permissions.js';
import { heldRoles, isMember, serverById, type ServerRow } from './store.js';

/** A member's standing in one server, computed once per request. */
export interface MemberAccess {
  server: ServerRow;
  userId: string;
  isOwner: boolean;
  mask: number;
  roleIds: string[];
  /** Position of the member's highest role; the owner stands above every role. */
  topPosition: number;
}

export function memberAccess(db: Db, server: ServerRow, userId: string): MemberAccess | undefined {
  if (!isMember(db, server.id, userId)) return undefined;
  const roles = heldRoles(db, server.id, userId);
  const isOwner = server.owner_id === userId;
  const ownRoles = roles.filter((role) => role.is_everyone === 0);
  return {
    server,
    userId,
    isOwner,
    mask: effectiveMask(
      isOwner,
      roles.map((role) => role.permissions),
    ),
    roleIds: ownRoles.map((role) => role.id),
    topPosition: isOwner ? Number.POSITIVE_INFINITY : Math.max(0, ...ownRoles.map((role) => role.position)),
  };
}

/** The caller's standing in a server they belong to; unknown servers and outsiders are refused. */
export function requireMember(db: Db, serverId: string, userId: string): MemberAccess {
  const server = serverById(db, serverId);
  if (server === undefined) throw notFound('Сервер не найден');
  const access = memberAccess(db, server, userId);
  if (access === undefined) throw forbidden('Вы не участник этого сервера');
  return access;
}

/** A request to a route under /servers/:serverId. */
export type ServerRequest = FastifyRequest & { params: { serverId: string } };

/**
 * The signed-in caller's standing in the server the route names, refused in this order: no session,
 * unknown server, outsider, then the permission when the route needs one.
 */
export function requireServerAccess(db: Db, request: ServerRequest, bit?: PermissionBit): MemberAccess {
  const { caller } = request;
  const access = requireMember(db, request.params.serverId, caller.userId);
  if (bit !== undefined) requirePermission(access, bit);
  return access;
}

/** The owner acts on anyone, themselves included; anyone else only on members ranked below them. */
export function outranks(actor: MemberAccess, target: MemberAccess): boolean {
  return actor.isOwner || target.topPosition < actor.topPosition;
}

export function requirePermission(access: MemberAccess, bit: PermissionBit): void {
  if (!hasPermission(access.mask, bit)) throw forbidden(PERMISSION_REFUSALS[bit]);
}

export function requireOwner(access: MemberAccess, message: string): void {
  if (!access.isOwner) throw forbidden(message);
}
