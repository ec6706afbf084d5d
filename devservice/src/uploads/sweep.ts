import { unlink } from 'node:fs/promises';
import { join } from 'node:path';
import type { FastifyInstance } from 'fastify';
import type { ServiceContext } from '../context.js';
import type { Db } from '../db/database.js';
import { uploadsDir } from './routes.js';

const SWEEP_INTERVAL_MS = 60 * 60 * 1000;
const LINK_MARK = '/uploads/';
// A stored name as it appears after the mark, percent-escapes included: the router decodes them too.
const LINKED_NAME = /\/uploads\/((?:[A-Za-z0-9_-]|%[0-9A-Fa-f]{2})+)/g;
const NAME_CHARS = /^[A-Za-z0-9_-]*/;

// Rows that stay in their table but that nobody can read any more do not keep a file: a deleted
// message's text and attachments are never answered again.
const LIVE_ROWS: Record<string, string> = {
  messages: 'deleted_at IS NULL',
  attachments: 'EXISTS (SELECT 1 FROM messages m WHERE m.id = message_id AND m.deleted_at IS NULL)',
};

const quoted = (identifier: string): string => `"${identifier.replaceAll('"', '""')}"`;

function decodedName(linked: string): string {
  let text = linked;
  try {
    text = decodeURIComponent(linked);
  } catch {
    // A broken escape ends the name where it stands, as it would end the link.
  }
  return NAME_CHARS.exec(text)![0];
}

/**
 * Every "/uploads/<name>" that any text of the database holds, sorted. Every table and column is read,
 * not a list of the ones known to hold links: a column added later that stores an upload's address
 * must never let the sweep delete a file it shows. SQLite filters the rows, so only those that hold a
 * link reach this process, in one pass over each table.
 */
function linkedNames(db: Db): string[] {
  const tables = db
    .prepare(
      "SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite_%' AND name <> 'uploads'",
    )
    .pluck()
    .all() as string[];
  const names = new Set<string>();
  for (const table of tables) {
    const columns = (db.prepare(`PRAGMA table_info(${quoted(table)})`).all() as { name: string }[]).map(
      (column) => quoted(column.name),
    );
    if (columns.length === 0) continue;
    const holdsLink = columns.map((column) => `instr(${column}, '${LINK_MARK}') > 0`).join(' OR ');
    // Only the values holding a link come back, one text a row: most columns of a matching row hold none.
    const linkingValues = columns
      .map((column) => `CASE WHEN instr(${column}, '${LINK_MARK}') > 0 THEN ${column} END`)
      .join(', ');
    const live = LIVE_ROWS[table] === undefined ? '' : ` AND (${LIVE_ROWS[table]})`;
    const rows = db
      .prepare(
        `SELECT concat_ws(char(10), ${linkingValues}) FROM ${quoted(table)} WHERE (${holdsLink})${live}`,
      )
      .pluck();
    for (const text of rows.iterate() as Iterable<string>) {
      for (const match of text.matchAll(LINKED_NAME)) names.add(decodedName(match[1]!));
    }
  }
  return [...names].sort();
}

/**
 * Whether some link names the stored file. A link that runs on past the name ("/uploads/<name>_x")
 * counts too: keeping a file for a malformed link costs little, deleting one that a reader's link
 * parser cut differently loses it.
 */
function isLinked(sortedLinks: string[], name: string): boolean {
  let low = 0;
  let high = sortedLinks.length;
  while (low < high) {
    const middle = (low + high) >>> 1;
    if (sortedLinks[middle]! < name) low = middle + 1;
    else high = middle;
  }
  return low < sortedLinks.length && sortedLinks[low]!.startsWith(name);
}

/**
 * Removes the stored files, and their rows, that no text of the database links to and that are older
 * than `graceMs`: a file just uploaded waits in a composer or a settings form before anything links it.
 * The rows go in one transaction with the look for links, so nothing written meanwhile is missed, and
 * from then on the files are no longer served; the files follow one at a time, so thousands of them
 * do not stall requests, and a crash before they are gone leaves files without rows, which the start
 * removes. Answers the removed names once their files are gone.
 */
export async function sweepUnlinkedUploads(
  db: Db,
  folder: string,
  graceMs: number,
  now = Date.now(),
): Promise<string[]> {
  const cutoff = new Date(now - graceMs).toISOString();
  const removed = db.transaction(() => {
    const old = db.prepare('SELECT name FROM uploads WHERE created_at < ?').pluck().all(cutoff) as string[];
    if (old.length === 0) return [];
    const links = linkedNames(db);
    const unlinked = old.filter((name) => !isLinked(links, name));
    const forget = db.prepare('DELETE FROM uploads WHERE name = ?');
    for (const name of unlinked) forget.run(name);
    return unlinked;
  })();
  for (const name of removed) await unlink(join(folder, name)).catch(() => undefined);
  return removed;
}

declare module 'fastify' {
  interface FastifyInstance {
    /** Runs the sweep of unlinked uploads now rather than at its next hour. */
    sweepUploads(): Promise<string[]>;
  }
}

/** Sweeps at start and every hour until the service closes. */
export function startUploadSweep(app: FastifyInstance, ctx: ServiceContext): void {
  const folder = uploadsDir(ctx.config.dataDir);
  const sweep = () => sweepUnlinkedUploads(ctx.db, folder, ctx.config.limits.uploadGraceMs);
  // A sweep that fails (a busy database) rolled back whole; the next one tries again.
  const sweepQuietly = () => void sweep().catch(() => undefined);
  sweepQuietly();
  const timer = setInterval(sweepQuietly, SWEEP_INTERVAL_MS);
  timer.unref();
  app.decorate('sweepUploads', sweep);
  app.addHook('onClose', async () => clearInterval(timer));
}
