import { closeSync, existsSync, mkdirSync, openSync, statSync } from 'node:fs';
import { join } from 'node:path';
import Database from 'better-sqlite3';
import { SCHEMA, SCHEMA_VERSION } from './schema.js';

export type Db = Database.Database;

// Every query text is a constant (or one of a few fixed column lists), so each is compiled once and
// reused; better-sqlite3 would otherwise recompile it on every request.
function cacheStatements(db: Db): void {
  const compiled = new Map<string, Database.Statement>();
  const compile = db.prepare.bind(db);
  db.prepare = ((source: string) => {
    let statement = compiled.get(source);
    if (statement === undefined) {
      statement = compile(source);
      compiled.set(source, statement);
    }
    return statement;
  }) as Db['prepare'];
}

/** A change to data kept under an earlier schema version, run once when such a database is opened. */
export interface SchemaUpgrade {
  /** The first schema version with the change; databases kept under an earlier one get it. */
  version: number;
  /** Runs before the schema's tables are created: for an old table the schema cannot change in place. */
  beforeSchema?: (db: Db) => void;
  /** Runs once the schema's tables exist: for data a new table starts from. */
  afterSchema?: (db: Db) => void;
}

function pendingUpgrades(db: Db, upgrades: readonly SchemaUpgrade[]): SchemaUpgrade[] {
  const version = db.pragma('user_version', { simple: true }) as number;
  return upgrades.filter((upgrade) => upgrade.version > version);
}

/**
 * The data folder holds password hashes, sessions and uploads: it is made private (0700) and its
 * database file 0600; SQLite gives its journal files the database file's mode.
 */
function privateDataDir(dataDir: string, refuseShared: boolean): void {
  mkdirSync(dataDir, { recursive: true, mode: 0o700 });
  const mode = statSync(dataDir).mode & 0o777;
  if (refuseShared && (mode & 0o077) !== 0) {
    throw new Error(
      `The data folder ${dataDir} is open to other users (mode ${mode.toString(8)}): run chmod 700 on it`,
    );
  }
}

export interface OpenOptions {
  /** Refuse a data folder other users may read (outside development mode). */
  refuseShared?: boolean;
  /** What a database kept under an earlier schema version needs, oldest first. */
  upgrades?: readonly SchemaUpgrade[];
}

export function openDatabase(dataDir: string, options: OpenOptions = {}): Db {
  privateDataDir(dataDir, options.refuseShared ?? false);
  const path = join(dataDir, 'devservice.sqlite3');
  if (!existsSync(path)) closeSync(openSync(path, 'wx', 0o600));
  const db = new Database(path);
  db.pragma('journal_mode = WAL');
  db.pragma('foreign_keys = ON');
  db.pragma('synchronous = NORMAL');
  // Another connection (a second process, an operator's shell) holding the write lock is waited for.
  db.pragma('busy_timeout = 5000');
  const pending = pendingUpgrades(db, options.upgrades ?? []);
  for (const upgrade of pending) upgrade.beforeSchema?.(db);
  db.exec(SCHEMA);
  cacheStatements(db);
  for (const upgrade of pending) upgrade.afterSchema?.(db);
  db.pragma(`user_version = ${SCHEMA_VERSION}`);
  return db;
}
