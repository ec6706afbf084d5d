import type { Db } from '../db/database.js';
import { newId, nowIso } from '../http/ids.js';

export interface BanRow {
  server_id: string;
  user_id: string;
  reason: string | null;
  /** Who placed the ban; null only for bans older than this record whose placer the log does not name. */
  placed_by: string | null;
}

export function banOf(db: Db, serverId: string, userId: string): BanRow | undefined {
  return db
    .prepare('SELECT server_id, user_id, reason, placed_by FROM bans WHERE server_id = ? AND user_id = ?')
    .get(serverId, userId) as BanRow | undefined;
}

export const isBanned = (db: Db, serverId: string, userId: string): boolean =>
  banOf(db, serverId, userId) !== undefined;

export function placeBan(db: Db, ban: BanRow & { placed_by: string }): void {
  db.prepare(
    'INSERT OR REPLACE INTO bans (server_id, user_id, reason, placed_by, created_at) VALUES (?, ?, ?, ?, ?)',
  ).run(ban.server_id, ban.user_id, ban.reason, ban.placed_by, nowIso());
}

export function liftBan(db: Db, serverId: string, userId: string): void {
  db.prepare('DELETE FROM bans WHERE server_id = ? AND user_id = ?').run(serverId, userId);
}

export function bansOfServer(db: Db, serverId: string) {
  return db
    .prepare(
      `SELECT b.user_id, u.username, u.discriminator, b.reason FROM bans b JOIN users u ON u.id = b.user_id
       WHERE b.server_id = ? ORDER BY b.rowid DESC`,
    )
    .all(serverId);
}

// The schema's CREATE TABLE leaves an existing table alone, so a bans table kept before its placer
// column gets the column here.
export function addBanPlacerColumn(db: Db): void {
  const hasBans =
    db.prepare("SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'bans'").get() !== undefined;
  const columns = db.pragma('table_info(bans)') as { name: string }[];
  if (hasBans && !columns.some((column) => column.name === 'placed_by')) {
    db.exec('ALTER TABLE bans ADD COLUMN placed_by TEXT');
  }
}

/** Bans kept before their placer was: the placer is the last one the audit log names for that target. */
export function namePlacersFromAudit(db: Db): void {
  db.exec(
    `UPDATE bans SET placed_by = (
       SELECT a.actor_id FROM audit_log a
       WHERE a.server_id = bans.server_id AND a.target_user_id = bans.user_id AND a.action = 'member.ban'
       ORDER BY a.seq DESC LIMIT 1)
     WHERE placed_by IS NULL`,
  );
}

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

/** A member's time-out until the given time, or none with null. */
export function setTimeoutUntil(db: Db, serverId: string, userId: string, until: string | null): void {
  db.prepare('UPDATE members SET timeout_until = ? WHERE server_id = ? AND user_id = ?').run(
    until,
    serverId,
    userId,
  );
}

export type VoiceFlag = 'server_muted' | 'server_deafened';

export function setVoiceFlag(db: Db, serverId: string, userId: string, flag: VoiceFlag, on: boolean): void {
  // The column name is one of the two fixed names of VoiceFlag.
  db.prepare(`UPDATE members SET ${flag} = ? WHERE server_id = ? AND user_id = ?`).run(
    on ? 1 : 0,
    serverId,
    userId,
  );
}
