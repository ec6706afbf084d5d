import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import Database from 'better-sqlite3';
import { afterEach, describe, expect, it } from 'vitest';
import { openDatabase } from '../src/db/database.js';

const folders: string[] = [];
afterEach(() => folders.splice(0).forEach((folder) => rmSync(folder, { recursive: true, force: true })));

describe('opening the database', () => {
  it('replaces the sessions table of the first layout and keeps the accounts', () => {
    const folder = mkdtempSync(join(tmpdir(), 'velmora-db-'));
    folders.push(folder);
    const old = new Database(join(folder, 'devservice.sqlite3'));
    old.exec(`CREATE TABLE users (id TEXT PRIMARY KEY, username TEXT NOT NULL, discriminator TEXT NOT NULL,
      email TEXT NOT NULL UNIQUE, password_hash TEXT NOT NULL, created_at TEXT NOT NULL);
      INSERT INTO users VALUES ('u1', 'Анна', '0001', 'a@example.test', 'x', '2026-01-01T00:00:00.000Z');
      CREATE TABLE auth_sessions (id TEXT PRIMARY KEY, user_id TEXT NOT NULL, access_hash TEXT NOT NULL UNIQUE,
        access_expires_at TEXT NOT NULL, refresh_hash TEXT NOT NULL UNIQUE, created_at TEXT NOT NULL,
        expires_at TEXT NOT NULL, rotated_at TEXT);`);
    old.close();

    const db = openDatabase(folder);
    const columns = (db.pragma('table_info(auth_sessions)') as { name: string }[]).map(
      (column) => column.name,
    );
    expect(columns).not.toContain('access_hash');
    expect(db.prepare('SELECT username FROM users').all()).toEqual([{ username: 'Анна' }]);
    db.close();
  });
});
