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

  it.each([
    [
      'slow mode by author',
      'SELECT 1 FROM messages WHERE channel_id = ? AND author_id = ?',
      'messages_by_channel_author',
    ],
    ['pins of a message', 'SELECT 1 FROM pins WHERE message_id = ?', 'pins_by_message'],
    ['channels a role opens', 'SELECT 1 FROM channel_roles WHERE role_id = ?', 'channel_roles_by_role'],
    ['invites of a server', 'SELECT 1 FROM invites WHERE server_id = ?', 'invites_by_server'],
    ['sessions of a user', 'SELECT 1 FROM auth_sessions WHERE user_id = ?', 'auth_sessions_by_user'],
    [
      'unread mentions of a user',
      'SELECT channel_id, COUNT(*) FROM unread_mentions WHERE user_id = ? GROUP BY channel_id',
      'PRIMARY KEY (user_id=?)',
    ],
    [
      'mentions of a message',
      'SELECT 1 FROM unread_mentions WHERE message_seq = ?',
      'unread_mentions_by_message',
    ],
  ])('looks up %s through an index', (_case, query, index) => {
    const folder = mkdtempSync(join(tmpdir(), 'velmora-db-'));
    folders.push(folder);
    const db = openDatabase(folder);
    const values = Array.from({ length: query.split('?').length - 1 }, () => 'x');
    const plan = (db.prepare(`EXPLAIN QUERY PLAN ${query}`).all(...values) as { detail: string }[]).map(
      (row) => row.detail,
    );
    expect(plan.join(' ')).toContain(index);
    db.close();
  });
});
