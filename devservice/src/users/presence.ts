import type { Db } from '../db/database.js';
import type { GatewayHub } from '../gateway/hub.js';
import type { JsonObject } from '../http/body.js';
import { badRequest } from '../http/errors.js';

export const PRESENCE_STATUSES = ['online', 'idle', 'dnd', 'offline'] as const;
export type PresenceStatus = (typeof PRESENCE_STATUSES)[number];

const MAX_ACTIVITY_LENGTH = 128;

export interface PresenceUpdate {
  activityName: string | null;
  streaming: boolean;
  status: PresenceStatus;
}

/** The body of a presence update; a missing status keeps the current one. */
export function readPresence(body: JsonObject, currentStatus: string): PresenceUpdate {
  const { activity_name: activity, streaming, status } = body;
  if (activity !== undefined && activity !== null && typeof activity !== 'string') {
    throw badRequest('Некорректная активность');
  }
  if (streaming !== undefined && typeof streaming !== 'boolean')
    throw badRequest('Некорректный флаг трансляции');
  if (status !== undefined && status !== null && !PRESENCE_STATUSES.includes(status as PresenceStatus)) {
    throw badRequest('Некорректный статус');
  }
  const trimmed = typeof activity === 'string' ? activity.trim().slice(0, MAX_ACTIVITY_LENGTH) : '';
  return {
    activityName: trimmed === '' ? null : trimmed,
    streaming: streaming === true,
    status: (status ?? currentStatus) as PresenceStatus,
  };
}

/** Who hears about a user's presence: their friends and everyone sharing a server with them. */
export function presenceAudience(db: Db, userId: string): string[] {
  const rows = db
    .prepare(
      `SELECT friend_id AS id FROM friendships WHERE user_id = ?
       UNION
       SELECT other.user_id FROM members own JOIN members other ON other.server_id = own.server_id
       WHERE own.user_id = ? AND other.user_id != ?`,
    )
    .all(userId, userId, userId) as { id: string }[];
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
