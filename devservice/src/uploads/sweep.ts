import { unlink } from 'node:fs/promises';
import { join } from 'node:path';
import type { FastifyInstance } from 'fastify';
import type { ServiceContext } from '../context.js';
import type { Db } from '../db/database.js';
import { uploadsDir } from './routes.js';
import { forgetUploads, textsHolding, uploadNamesBefore } from './store.js';

const SWEEP_INTERVAL_MS = 60 * 60 * 1000;
const LINK_MARK = '/uploads/';
// A stored name as it appears after the mark, percent-escapes included: the router decodes them too.
const LINKED_NAME = /\/uploads\/((?:[A-Za-z0-9_-]|%[0-9A-Fa-f]{2})+)/g;
const NAME_CHARS = /^[A-Za-z0-9_-]*/;

function decodedName(linked: string): string {
  let text = linked;
  try {
    text = decodeURIComponent(linked);
  } catch {
    // A broken escape ends the name where it stands, as it would end the link.
  }
  return NAME_CHARS.exec(text)![0];
}

/** Every "/uploads/<name>" that any text of the database holds, sorted. */
function linkedNames(db: Db): string[] {
  const names = new Set<string>();
  for (const text of textsHolding(db, LINK_MARK)) {
    for (const match of text.matchAll(LINKED_NAME)) names.add(decodedName(match[1]!));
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
    const old = uploadNamesBefore(db, cutoff);
    if (old.length === 0) return [];
    const links = linkedNames(db);
    const unlinked = old.filter((name) => !isLinked(links, name));
    forgetUploads(db, unlinked);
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
