// Copying the write-ahead log back into the database file, and syncing both, takes as long as the
// disk does. Left to the connection that commits, it stalled the one request whose commit crossed
// the log's size limit, and every frame behind it. A worker thread with a connection of its own does
// it instead, off the event loop.
//
// SQLite starts the log over only when a write begins with every frame of it already copied back,
// which a steady stream of writes never allows: each copy ends with newer frames behind it. So once
// the log is long, new writes wait (the event loop runs on) while the worker copies the last frames;
// the next write then starts the log from its beginning. The service's connection keeps a far limit
// of its own only as a backstop, should the worker be gone.
import { createRequire } from 'node:module';
import { Worker } from 'node:worker_threads';
import type { Db } from './database.js';

export interface CheckpointOptions {
  intervalMs: number;
  /** Log pages (4 KiB each) past which writes wait for the log to be emptied. */
  restartPages: number;
  /** Pages the log may hold before a commit copies it back itself. */
  backstopPages: number;
  /** The longest writes are kept waiting, whatever the worker does. */
  maxHoldMs: number;
}

const DEFAULTS: CheckpointOptions = {
  intervalMs: 1000,
  restartPages: 20_000,
  backstopPages: 50_000,
  maxHoldMs: 250,
};

/** What the worker found after a checkpoint: the frames in the log since it last started over. */
interface CheckpointReport {
  logPages: number;
  /** Whether this was the checkpoint asked for while writes wait. */
  emptying: boolean;
}

/** Writes that can be kept waiting: the service's batched writes. */
export interface HeldWrites {
  hold(): () => void;
}

// A passive checkpoint never waits for, nor holds up, the service's reads and writes; one that finds
// the log busy (the backstop running) is simply tried again at the next tick.
const WORKER_SOURCE = `
const { parentPort, workerData } = require('node:worker_threads');
const Database = require(workerData.driver);
const db = new Database(workerData.path);
const checkpoint = (emptying) => {
  let logPages = -1;
  try {
    logPages = db.pragma('wal_checkpoint(PASSIVE)')[0].log;
  } catch {}
  parentPort.postMessage({ logPages, emptying });
};
const timer = setInterval(() => checkpoint(false), workerData.intervalMs);
parentPort.on('message', (message) => {
  if (message === 'empty') return checkpoint(true);
  clearInterval(timer);
  db.close();
  parentPort.close();
});
`;

export interface Checkpoints {
  /** Ends the worker; call before the service's own connection closes. */
  stop(): Promise<void>;
}

export function startCheckpoints(
  db: Db,
  writes: HeldWrites,
  options: Partial<CheckpointOptions> = {},
): Checkpoints {
  const { intervalMs, restartPages, backstopPages, maxHoldMs } = { ...DEFAULTS, ...options };
  db.pragma(`wal_autocheckpoint = ${backstopPages}`);
  const worker = new Worker(WORKER_SOURCE, {
    eval: true,
    workerData: {
      driver: createRequire(import.meta.url).resolve('better-sqlite3'),
      path: db.name,
      intervalMs,
    },
  });
  // It never keeps the process alive by itself: a service that failed to start still exits.
  worker.unref();
  const exited = new Promise<void>((done) => worker.once('exit', () => done()));
  // The service runs on without it: commits then copy the log back themselves at the backstop.
  worker.on('error', () => undefined);

  let release: (() => void) | undefined;
  let holdLimit: NodeJS.Timeout | undefined;
  const endHold = () => {
    clearTimeout(holdLimit);
    release?.();
    release = undefined;
  };
  worker.on('message', (report: CheckpointReport) => {
    if (report.emptying) return endHold();
    if (release !== undefined || report.logPages < restartPages) return;
    release = writes.hold();
    holdLimit = setTimeout(endHold, maxHoldMs);
    worker.postMessage('empty');
  });
  return {
    stop() {
      endHold();
      worker.postMessage('stop');
      return exited;
    },
  };
}
