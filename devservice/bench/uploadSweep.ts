// Sweep of unlinked uploads over a large history. A data folder gets BENCH_MESSAGES messages (every
// tenth links an upload in its text, every tenth has one attached) and an upload for every fifth
// message, all old; the uploads no message links are what the first sweep removes. Prints figures only.
//
//   node_modules/.bin/tsx devservice/bench/uploadSweep.ts
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { loadavg, tmpdir } from 'node:os';
import { join } from 'node:path';
import { performance } from 'node:perf_hooks';
import { openDatabase } from '../src/db/database.js';
import { sweepUnlinkedUploads } from '../src/uploads/sweep.js';

const MESSAGES = Number(process.env.BENCH_MESSAGES ?? 500_000);
const LONG_AGO = '2000-01-01T00:00:00.000Z';
const ORIGIN = 'http://127.0.0.1:8787';

const dataDir = mkdtempSync(join(tmpdir(), 'velmora-sweep-bench-'));
const folder = join(dataDir, 'uploads');
mkdirSync(folder);
const db = openDatabase(dataDir, { refuseShared: false });

function writeHistory(): void {
  db.prepare(
    `INSERT INTO users (id, username, discriminator, email, password_hash, created_at)
     VALUES ('u', 'bench', '0001', 'bench@example.test', '-', ?)`,
  ).run(LONG_AGO);
  db.prepare("INSERT INTO servers (id, name, slug, owner_id, created_at) VALUES ('s', 's', 's', 'u', ?)").run(
    LONG_AGO,
  );
  db.prepare(
    "INSERT INTO channels (id, server_id, name, channel_type, position, created_at) VALUES ('c', 's', 'c', 'text', 0, ?)",
  ).run(LONG_AGO);
  const upload = db.prepare(
    "INSERT INTO uploads (name, owner_id, content_type, size_bytes, created_at) VALUES (?, 'u', 'image/png', 1, ?)",
  );
  const message = db.prepare(
    "INSERT INTO messages (id, channel_id, author_id, content, created_at) VALUES (?, 'c', 'u', ?, ?)",
  );
  const attachment = db.prepare(
    `INSERT INTO attachments (id, message_id, position, file_name, content_type, size_bytes, storage_url, kind)
     VALUES (?, ?, 0, 'a.png', 'image/png', 1, ?, 'image')`,
  );
  db.transaction(() => {
    for (let index = 0; index < MESSAGES; index += 1) {
      const name = `n${String(index).padStart(23, '0')}`;
      const id = `m${index}`;
      const linked = index % 10 === 0;
      const attached = index % 10 === 1;
      if (index % 5 === 0 || attached) {
        upload.run(name, LONG_AGO);
        writeFileSync(join(folder, name), 'x');
      }
      const text = linked
        ? `смотри ![](${ORIGIN}/uploads/${name}) — и ещё немного текста`
        : `обычное сообщение ${index} без ссылок`;
      message.run(id, text, LONG_AGO);
      if (attached) attachment.run(`a${index}`, id, `${ORIGIN}/uploads/${name}`);
    }
  })();
  db.pragma('wal_checkpoint(TRUNCATE)');
}

async function measure(label: string): Promise<void> {
  const started = performance.now();
  const sweeping = sweepUnlinkedUploads(db, folder, 60 * 60 * 1000);
  const held = performance.now() - started;
  const removed = await sweeping;
  const total = performance.now() - started;
  console.log(
    `${label}: ${removed.length} removed, event loop held ${held.toFixed(0)} ms, ` +
      `${total.toFixed(0)} ms with the files, heap ${(process.memoryUsage().heapUsed / 1e6).toFixed(0)} MB`,
  );
}

writeHistory();
console.log(`${MESSAGES} messages; load average before ${loadavg()[0]!.toFixed(1)}`);
await measure('first sweep');
await measure('second sweep (nothing to remove)');
console.log(`load average after ${loadavg()[0]!.toFixed(1)}`);
db.close();
rmSync(dataDir, { recursive: true, force: true });
