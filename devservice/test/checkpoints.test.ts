import { randomBytes } from 'node:crypto';
import { copyFileSync, mkdtempSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import Database from 'better-sqlite3';
import { afterAll, beforeAll, expect, it } from 'vitest';
import { BatchedWrites } from '../src/db/batchedWrites.js';
import { startCheckpoints } from '../src/db/checkpoints.js';
import { openDatabase } from '../src/db/database.js';
import { startTestService, type TestService } from './support/harness.js';

let service: TestService;
beforeAll(async () => {
  service = await startTestService();
});
afterAll(() => service.close());

/** Users as the database file alone holds them, without its write-ahead log. */
function usersInDatabaseFile(): number {
  const folder = mkdtempSync(join(tmpdir(), 'velmora-file-only-'));
  try {
    const copy = join(folder, 'copy.sqlite3');
    copyFileSync(join(service.config.dataDir, 'devservice.sqlite3'), copy);
    const db = new Database(copy, { readonly: true });
    const hasTable = db.prepare("SELECT 1 FROM sqlite_master WHERE name = 'users'").get() !== undefined;
    const count = hasTable ? (db.prepare('SELECT COUNT(*) AS n FROM users').get() as { n: number }).n : 0;
    db.close();
    return count;
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

it('copies committed writes into the database file by itself, with no later commit', async () => {
  const before = usersInDatabaseFile();
  await service.signUp('Anna');
  const deadline = Date.now() + 10_000;
  while (usersInDatabaseFile() === before && Date.now() < deadline) {
    await new Promise((done) => setTimeout(done, 100));
  }
  expect(usersInDatabaseFile()).toBe(before + 1);
}, 15_000);

// A page of the log on disk: the page and its frame header.
const LOG_FRAME_BYTES = 4096 + 24;

/** The write, refused with a reason once it has waited well past the longest hold on writes. */
async function released<T>(write: Promise<T>, limitMs: number): Promise<T> {
  let timer: NodeJS.Timeout | undefined;
  const stuck = new Promise<never>((_done, fail) => {
    timer = setTimeout(
      () => fail(new Error(`a write waited over ${limitMs} ms: the hold on writes was never released`)),
      limitMs,
    );
  });
  try {
    return await Promise.race([write, stuck]);
  } finally {
    clearTimeout(timer);
  }
}

/** Writes a few thousand pages one transaction after another, never pausing; answers the log's largest size in pages. */
async function largestLogUnderSteadyWrites(restartPages: number): Promise<number> {
  const maxHoldMs = 5000;
  const folder = mkdtempSync(join(tmpdir(), 'velmora-log-'));
  const db = openDatabase(folder);
  try {
    const writes = new BatchedWrites(db);
    const checkpoints = startCheckpoints(db, writes, {
      intervalMs: 10,
      restartPages,
      backstopPages: 1_000_000,
      maxHoldMs,
    });
    db.exec('CREATE TABLE filler (body BLOB)');
    const insert = db.prepare('INSERT INTO filler VALUES (?)');
    for (let write = 0; write < 3000; write += 1) {
      await released(
        writes.run(() => insert.run(randomBytes(3000))),
        2 * maxHoldMs,
      );
    }
    await checkpoints.stop();
    // The log file never shrinks by itself: its size is the most it held.
    return statSync(`${db.name}-wal`).size / LOG_FRAME_BYTES;
  } finally {
    db.close();
    rmSync(folder, { recursive: true, force: true });
  }
}

it('starts the log over under writes that never pause, instead of letting it grow', async () => {
  // Never started over, the log ends up holding every page written: about 9,000.
  expect(await largestLogUnderSteadyWrites(64)).toBeLessThan(4000);
}, 30_000);
