import type { Db } from '../db/database.js';
import { badRequest, forbidden, notFound } from '../http/errors.js';
import {
  type MemberAccess,
  memberAccess,
  outranks,
  requireServerAccess,
  type ServerRequest,
} from '../servers/access.js';
import type { PermissionBit } from '../servers/permissions.js';
import { userById } from '../users/store.js';
import type { BanRow } from './store.js';

/**
 * Refuses acting on oneself, on the owner, or on a member whose highest role is not below the actor's.
 * A target who is not a member (a ban by id) only has to exist.
 */
export function requireActionableTarget(
  db: Db,
  actor: MemberAccess,
  targetUserId: string,
): MemberAccess | undefined {
  if (targetUserId === actor.userId) throw badRequest('Нельзя применить это к себе');
  if (targetUserId === actor.server.owner_id) throw forbidden('Нельзя применить это к владельцу сервера');
  if (userById(db, targetUserId) === undefined) throw notFound('Пользователь не найден');
  const target = memberAccess(db, actor.server, targetUserId);
  if (target !== undefined && !outranks(actor, target)) {
    throw forbidden('Роль участника не ниже вашей высшей роли');
  }
  return target;
}

export function requireMemberTarget(db: Db, actor: MemberAccess, targetUserId: string): MemberAccess {
  const target = requireActionableTarget(db, actor, targetUserId);
  if (target === undefined) throw notFound('Участник не найден');
  return target;
}

/** The actor, holding `bit` in the route's server, and the member of that server they act on. */
export function requireTargetOfAction(
  db: Db,
  request: ServerRequest & { params: { userId: string } },
  bit: PermissionBit,
): { actor: MemberAccess; target: MemberAccess } {
  const actor = requireServerAccess(db, request, bit);
  return { actor, target: requireMemberTarget(db, actor, request.params.userId) };
}

/**
 * A ban is lifted by whoever placed it or by someone who outranks them; a ban placed by the owner, or
 * by someone no longer known, only by the owner. A placer who has left the server ranks nowhere.
 */
export function requireLiftableBan(db: Db, actor: MemberAccess, ban: BanRow): void {
  if (actor.isOwner || ban.placed_by === actor.userId) return;
  const placedByOwner = ban.placed_by === null || ban.placed_by === actor.server.owner_id;
  const placer = placedByOwner ? undefined : memberAccess(db, actor.server, ban.placed_by!);
  if (placedByOwner || (placer !== undefined && !outranks(actor, placer))) {
    throw forbidden('Этот бан поставил участник с ролью не ниже вашей');
  }
}
