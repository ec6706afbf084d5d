import type { Db } from '../db/database.js';
import type { GatewayHub } from '../gateway/hub.js';
import { body, boolean, nullableText, oneOf } from '../http/schemas.js';
import { chosenStatus, presenceAudience } from './store.js';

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

/** Announces the first opened and the last closed connection, unless the user appears offline. */
export function announceConnections(db: Db, gateway: GatewayHub): void {
  gateway.onPresence((userId, online) => {
    gateway.presence.run(`online:${userId}`, () => {
      if (chosenStatus(db, userId) === 'offline') return;
      gateway.send(presenceAudience(db, userId), { op: 'presence.online', d: { user_id: userId, online } });
    });
  });
}
