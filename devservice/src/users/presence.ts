import type { Db } from '../db/database.js';
import type { GatewayHub } from '../gateway/hub.js';
import { body, boolean, nullableText, oneOf } from '../http/schemas.js';

export const PRESENCE_STATUSES = ['online', 'idle', 'dnd', 'offline'] as const;
export type PresenceStatus = (typeof PRESENCE_STATUSES)[number];

const MAX_ACTIVITY_LENGTH = 128;

export interface PresenceUpdate {
  activityName: string | null;
  streaming: boolean;
  status: PresenceStatus;
}

export interface PresenceChange {
  activity_name?: string | null;
  streaming?: boolean;
  status?: PresenceStatus | null;
}

// Longer game names are cut rather than refused: the client reports whatever the system names.
export const PRESENCE_CHANGE = body({
  activity_name: nullableText(1024),
  streaming: boolean,
  status: { anyOf: [{ type: 'null' }, oneOf(PRESENCE_STATUSES)] },
});

/** The body of a presence update; a missing status keeps the current one. */
export function readPresence(body: PresenceChange, currentStatus: string): PresenceUpdate {
  const trimmed = body.activity_name?.trim().slice(0, MAX_ACTIVITY_LENGTH) ?? '';
  return {
    activityName: trimmed === '' ? null : trimmed,
    streaming: body.streaming === true,
    status: body.status ?? (currentStatus as PresenceStatus),
  };
}

/**
 * Who hears about a user's presence: their friends and everyone sharing a server with them, except
 * anyone on either side of a block.
 */
export function presenceAudience(db: Db, userId: string): string[] {
  const rows = db
    .prepare(
      `SELECT friend_id AS id FROM friendships WHERE user_id = ?
       UNION
       SELECT other.user_id FROM members own JOIN members other ON other.server_id = own.server_id
       WHERE own.user_id = ? AND other.user_id != ?
       EXCEPT
       SELECT blocked_id FROM blocks WHERE user_id = ?
       EXCEPT
       SELECT user_id FROM blocks WHERE blocked_id = ?`,
    )
    .all(userId, userId, userId, userId, userId) as { id: string }[];
  return rows.map((row) => row.id);
}

function chosenStatus(db: Db, userId: string): string | undefined {
  const row = db.prepare('SELECT presence_status FROM users WHERE id = ?').get(userId) as
    { presence_status: string } | undefined;
  return row?.presence_status;
}

/** Announces the first opened and the last closed connection, unless the user appears offline. */
export function announceConnections(db: Db, gateway: GatewayHub): void {
  gateway.onPresence((userId, online) => {
    gateway.presence.run(`online:${userId}`, () => {
      if (chosenStatus(db, userId) === 'offline') return;
      gateway.send(presenceAudience(db, userId), { op: 'presence.online', d: { user_id: userId, online } });
    });
  });
}
