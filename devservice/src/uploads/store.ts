import type { Db } from '../db/database.js';
import { nowIso } from '../http/ids.js';

export interface StoredUpload {
  content_type: string;
  size_bytes: number;
}

export function uploadByName(db: Db, name: string): StoredUpload | undefined {
  return db.prepare('SELECT content_type, size_bytes FROM uploads WHERE name = ?').get(name) as
    StoredUpload | undefined;
}

export function insertUpload(
  db: Db,
  upload: { name: string; ownerId: string; contentType: string; sizeBytes: number },
): void {
  db.prepare(
    'INSERT INTO uploads (name, owner_id, content_type, size_bytes, created_at) VALUES (?, ?, ?, ?, ?)',
  ).run(upload.name, upload.ownerId, upload.contentType, upload.sizeBytes, nowIso());
}

export function uploadNames(db: Db): string[] {
  return db.prepare('SELECT name FROM uploads').pluck().all() as string[];
}

export function uploadNamesBefore(db: Db, cutoff: string): string[] {
  return db.prepare('SELECT name FROM uploads WHERE created_at < ?').pluck().all(cutoff) as string[];
}

export function forgetUploads(db: Db, names: Iterable<string>): void {
  const forget = db.prepare('DELETE FROM uploads WHERE name = ?');
  for (const name of names) forget.run(name);
}

/** Bytes the user's stored uploads take. */
export function usedBytes(db: Db, userId: string): number {
  const row = db
    .prepare('SELECT COALESCE(SUM(size_bytes), 0) AS used FROM uploads WHERE owner_id = ?')
    .get(userId) as { used: number };
  return row.used;
}

// Rows that stay in their table but that nobody can read any more do not keep a file: a deleted
// message's text and attachments are never answered again.
const LIVE_ROWS: Record<string, string> = {
  messages: 'deleted_at IS NULL',
  attachments: 'EXISTS (SELECT 1 FROM messages m WHERE m.id = message_id AND m.deleted_at IS NULL)',
};

const quoted = (identifier: string): string => `"${identifier.replaceAll('"', '""')}"`;

/**
 * Every text of the database, outside the uploads table, that holds `mark`: the values of one row
 * that hold it come as one text, joined by line breaks. Every table and column is read, not a list
 * of the ones known to hold links: a column added later that stores an upload's address must never
 * let the sweep delete a file it shows. SQLite filters the rows, so only those that hold the mark
 * reach this process, in one pass over each table.
 */
export function* textsHolding(db: Db, mark: string): Generator<string> {
  const tables = db
    .prepare(
      "SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite_%' AND name <> 'uploads'",
    )
    .pluck()
    .all() as string[];
  for (const table of tables) {
    const columns = (db.prepare(`PRAGMA table_info(${quoted(table)})`).all() as { name: string }[]).map(
      (column) => quoted(column.name),
    );
    if (columns.length === 0) continue;
    const holdsMark = columns.map((column) => `instr(${column}, '${mark}') > 0`).join(' OR ');
    // Only the values holding the mark come back, one text a row: most columns of a matching row hold none.
    const markedValues = columns
      .map((column) => `CASE WHEN instr(${column}, '${mark}') > 0 THEN ${column} END`)
      .join(', ');
    const live = LIVE_ROWS[table] === undefined ? '' : ` AND (${LIVE_ROWS[table]})`;
    const rows = db
      .prepare(
        `SELECT concat_ws(char(10), ${markedValues}) FROM ${quoted(table)} WHERE (${holdsMark})${live}`,
      )
      .pluck();
    yield* rows.iterate() as Iterable<string>;
  }
}
