import { copyFileSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import Database from 'better-sqlite3';
import { afterAll, beforeAll, expect, it } from 'vitest';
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
