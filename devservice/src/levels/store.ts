import type { Db } from '../db/database.js';
import { newId, nowIso } from '../http/ids.js';

/** Units the user has given, to one server or to all of them. */
export function unitsGivenByUser(db: Db, userId: string, serverId?: string): number {
  const row = db
    .prepare(
      'SELECT COALESCE(SUM(units), 0) AS units FROM fuel WHERE user_id = ? AND (? IS NULL OR server_id = ?)',
    )
    .get(userId, serverId ?? null, serverId ?? null) as { units: number };
  return row.units;
}

export function purchasedUnits(db: Db, userId: string): number {
  const row = db.prepare('SELECT units FROM fuel_purchases WHERE user_id = ?').get(userId) as
    { units: number } | undefined;
  return row?.units ?? 0;
}

/** Adds `delta` to what the user has given the server; a share that reaches nothing is dropped. */
export function addGivenUnits(db: Db, serverId: string, userId: string, delta: number): void {
  db.prepare(
    `INSERT INTO fuel (server_id, user_id, units) VALUES (?, ?, ?)
     ON CONFLICT (server_id, user_id) DO UPDATE SET units = units + excluded.units`,
  ).run(serverId, userId, delta);
  db.prepare('DELETE FROM fuel WHERE server_id = ? AND user_id = ? AND units <= 0').run(serverId, userId);
}

export function emojisOf(db: Db, serverId: string) {
  return db
    .prepare('SELECT id, name, image_url FROM server_emojis WHERE server_id = ? ORDER BY rowid')
    .all(serverId);
}

export function emojiNameTaken(db: Db, serverId: string, name: string): boolean {
  return (
    db.prepare('SELECT 1 FROM server_emojis WHERE server_id = ? AND name = ?').get(serverId, name) !==
    undefined
  );
}

export function emojiCount(db: Db, serverId: string): number {
  return db.prepare('SELECT COUNT(*) FROM server_emojis WHERE server_id = ?').pluck().get(serverId) as number;
}

export function addEmoji(
  db: Db,
  emoji: { serverId: string; name: string; imageUrl: string; creatorId: string },
): void {
  db.prepare(
    'INSERT INTO server_emojis (id, server_id, name, image_url, creator_id, created_at) VALUES (?, ?, ?, ?, ?, ?)',
  ).run(newId(), emoji.serverId, emoji.name, emoji.imageUrl, emoji.creatorId, nowIso());
}

/** Whether the server had that emoji to delete. */
export function deleteEmoji(db: Db, serverId: string, emojiId: string): boolean {
  return (
    db.prepare('DELETE FROM server_emojis WHERE id = ? AND server_id = ?').run(emojiId, serverId).changes > 0
  );
}
