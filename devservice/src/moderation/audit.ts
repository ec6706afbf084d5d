import type { Db } from '../db/database.js';
import { newId, nowIso } from '../http/ids.js';

export type AuditAction =
  | 'member.kick'
  | 'member.ban'
  | 'member.unban'
  | 'member.timeout'
  | 'member.timeout.clear'
  | 'member.mute'
  | 'member.unmute'
  | 'member.deafen'
  | 'member.undeafen';

export interface AuditEntry {
  serverId: string;
  actorId: string;
  action: AuditAction;
  targetUserId: string | null;
  reason: string | null;
}

export function writeAudit(db: Db, entry: AuditEntry): void {
  db.prepare(
    `INSERT INTO audit_log (id, server_id, actor_id, action, target_user_id, reason, created_at)
     VALUES (?, ?, ?, ?, ?, ?, ?)`,
  ).run(newId(), entry.serverId, entry.actorId, entry.action, entry.targetUserId, entry.reason, nowIso());
}

export function auditLog(db: Db, serverId: string) {
  return db
    .prepare(
      `SELECT id, actor_id, action, target_user_id, reason, created_at FROM audit_log
       WHERE server_id = ? ORDER BY seq DESC LIMIT 200`,
    )
    .all(serverId);
}
