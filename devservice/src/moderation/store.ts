import type { Db } from '../db/database.js';
import { nowIso } from '../http/ids.js';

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
