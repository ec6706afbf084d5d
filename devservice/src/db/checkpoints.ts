// Copying the write-ahead log back into the database file, and syncing both, takes as long as the
// disk does. Left to the connection that commits, it stalled the one request whose commit crossed
// the log's size limit, and every frame behind it. A worker thread with a connection of its own does
// it instead, off the event loop; the service's connection keeps a far limit only as a backstop.
import { createRequire } from 'node:module';
import { Worker } from 'node:worker_threads';
import type { Db } from './database.js';

const CHECKPOINT_INTERVAL_MS = 1000;
/** Pages (4 KiB each) the log may hold before a commit copies it back itself. */
const BACKSTOP_PAGES = 10_000;

// A passive checkpoint never waits for, nor holds up, the service's reads and writes; one that finds
// the log busy (the backstop running) is simply tried again at the next tick.
const WORKER_SOURCE = `
const { parentPort, workerData } = require('node:worker_threads');
const Database = require(workerData.driver);
const db = new Database(workerData.path);
const checkpoint = () => {
  try {
    db.pragma('wal_checkpoint(PASSIVE)');
  } catch {}
};
const timer = setInterval(checkpoint, workerData.intervalMs);
parentPort.once('message', () => {
  clearInterval(timer);
  db.close();
  parentPort.close();
});
`;

export interface Checkpoints {
  /** Ends the worker; call before the service's own connection closes. */
  stop(): Promise<void>;
}

export function startCheckpoints(db: Db): Checkpoints {
  db.pragma(`wal_autocheckpoint = ${BACKSTOP_PAGES}`);
  const worker = new Worker(WORKER_SOURCE, {
    eval: true,
    workerData: {
      driver: createRequire(import.meta.url).resolve('better-sqlite3'),
      path: db.name,
      intervalMs: CHECKPOINT_INTERVAL_MS,
    },
  });
  // It never keeps the process alive by itself: a service that failed to start still exits.
  worker.unref();
  const exited = new Promise<void>((done) => worker.once('exit', () => done()));
  // The service runs on without it: commits then copy the log back themselves at the backstop.
  worker.on('error', () => undefined);
  return {
    stop() {
      worker.postMessage('stop');
      return exited;
    },
  };
}
