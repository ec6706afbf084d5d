import { closeSync, existsSync, mkdirSync, openSync, statSync } from 'node:fs';
import { join } from 'node:path';
import Database from 'better-sqlite3';
import { rebuildUnreadMentions } from '../messages/unreadMentions.js';
import { namePlacersFromAudit } from '../moderation/store.js';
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

// Before version 1 the session row held its access token; sessions are dropped (everyone signs in
// again) rather than carried over, and nothing else changes. Before version 3 a ban did not keep who
// placed it; the column is added here, as the schema's CREATE TABLE leaves an existing table alone.
function upgradeBeforeSchema(db: Db): number {
  const version = db.pragma('user_version', { simple: true }) as number;
  if (version < 1) db.exec('DROP TABLE IF EXISTS auth_sessions');
  if (version < 3 && hasTable(db, 'bans') && !hasColumn(db, 'bans', 'placed_by')) {
    db.exec('ALTER TABLE bans ADD COLUMN placed_by TEXT');
  }
  return version;
}

const hasTable = (db: Db, table: string): boolean =>
  db.prepare("SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = ?").get(table) !== undefined;

const hasColumn = (db: Db, table: string, column: string): boolean =>
  (db.pragma(`table_info(${table})`) as { name: string }[]).some((info) => info.name === column);

// Before version 2 mention counts were found in the history on every request; the kept counts start
// from what that search would have answered. The placers of older bans are read from the audit log.
function upgradeAfterSchema(db: Db, version: number): void {
  if (version < 2) rebuildUnreadMentions(db);
  if (version < 3) namePlacersFromAudit(db);
  db.pragma(`user_version = ${SCHEMA_VERSION}`);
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
  const version = upgradeBeforeSchema(db);
  db.exec(SCHEMA);
  cacheStatements(db);
  upgradeAfterSchema(db, version);
  return db;
}
