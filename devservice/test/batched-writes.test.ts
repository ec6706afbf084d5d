import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterEach, expect, it } from 'vitest';
import { BatchedWrites } from '../src/db/batchedWrites.js';
import { openDatabase, type Db } from '../src/db/database.js';

const databases: { db: Db; folder: string }[] = [];
afterEach(() =>
  databases.splice(0).forEach(({ db, folder }) => {
    db.close();
    rmSync(folder, { recursive: true, force: true });
  }),
);

function freshDatabase(): Db {
  const folder = mkdtempSync(join(tmpdir(), 'velmora-writes-'));
  const db = openDatabase(folder);
  databases.push({ db, folder });
  db.exec('CREATE TABLE written (n INTEGER)');
  return db;
}

const nextTurns = () => new Promise((done) => setTimeout(done, 20));

it('keeps writes waiting until every hold is released, then runs them in arrival order', async () => {
  const db = freshDatabase();
  const writes = new BatchedWrites(db);
  const written = () => db.prepare('SELECT n FROM written').pluck().all();
  const releaseFirst = writes.hold();
  const releaseSecond = writes.hold();
  const answered: number[] = [];
  const runs = [1, 2, 3].map((n) =>
    writes
      .run(() => {
        db.prepare('INSERT INTO written VALUES (?)').run(n);
        return n;
      })
      .then((value) => answered.push(value)),
  );

  await nextTurns();
  releaseFirst();
  releaseFirst();
  await nextTurns();
  expect(written()).toEqual([]);

  releaseSecond();
  await Promise.all(runs);
  expect(written()).toEqual([1, 2, 3]);
  expect(answered).toEqual([1, 2, 3]);
});
