import type { Db } from '../db/database.js';
import { badRequest } from '../http/errors.js';
import { randomCode } from '../http/ids.js';
import { createInvite, inviteCount, inviteOf } from './store.js';

export const MAX_INVITES_PER_SERVER = 1000;

/**
 * The member's invite to the server: the one they made before, so asking again hands out the same
 * link, else a new one while the server holds fewer than the allowed number. Invites never expire,
 * so without that one member asking over and over could use up the server's invites for everyone.
 */
export function inviteFor(db: Db, serverId: string, memberId: string): string {
  const earlier = inviteOf(db, serverId, memberId);
  if (earlier !== undefined) return earlier;
  if (inviteCount(db, serverId) >= MAX_INVITES_PER_SERVER) {
    throw badRequest(`У сервера может быть не больше ${MAX_INVITES_PER_SERVER} приглашений`);
  }
  const code = randomCode(10);
  createInvite(db, serverId, memberId, code);
  return code;
}
