import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import Database from 'better-sqlite3';
import { afterEach, describe, expect, it } from 'vitest';
import { openDatabase } from '../src/db/database.js';
import { SCHEMA_UPGRADES } from '../src/schemaUpgrades.js';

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

    const db = openDatabase(folder, { upgrades: SCHEMA_UPGRADES });
    const columns = (db.pragma('table_info(auth_sessions)') as { name: string }[]).map(
      (column) => column.name,
    );
    expect(columns).not.toContain('access_hash');
    expect(db.prepare('SELECT username FROM users').all()).toEqual([{ username: 'Анна' }]);
    db.close();
  });

  it('gives the bans of the second layout the placer the audit log names', () => {
    const folder = mkdtempSync(join(tmpdir(), 'velmora-db-'));
    folders.push(folder);
    const old = openDatabase(folder);
    old.exec(`INSERT INTO users (id, username, discriminator, email, password_hash, created_at) VALUES
        ('owner', 'Анна', '1', 'a@example.test', 'x', '2026-01-01'),
        ('moderator', 'Борис', '1', 'b@example.test', 'x', '2026-01-01'),
        ('banned', 'Вера', '1', 'c@example.test', 'x', '2026-01-01'),
        ('quiet', 'Глеб', '1', 'd@example.test', 'x', '2026-01-01');
      INSERT INTO servers (id, name, slug, owner_id, created_at) VALUES ('s', 'Клуб', 'club', 'owner', '2026-01-01');
      INSERT INTO bans (server_id, user_id, created_at) VALUES ('s', 'banned', '2026-01-02'), ('s', 'quiet', '2026-01-02');
      INSERT INTO audit_log (id, server_id, actor_id, action, target_user_id, created_at) VALUES
        ('a1', 's', 'owner', 'member.ban', 'banned', '2026-01-01'),
        ('a2', 's', 'moderator', 'member.ban', 'banned', '2026-01-02'),
        ('a3', 's', 'owner', 'member.kick', 'quiet', '2026-01-02');
      ALTER TABLE bans DROP COLUMN placed_by;
      PRAGMA user_version = 2;`);
    old.close();

    const db = openDatabase(folder, { upgrades: SCHEMA_UPGRADES });
    expect(db.prepare('SELECT user_id, placed_by FROM bans ORDER BY user_id').all()).toEqual([
      { user_id: 'banned', placed_by: 'moderator' },
      { user_id: 'quiet', placed_by: null },
    ]);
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
    ['blocks of a user by others', 'SELECT 1 FROM blocks WHERE blocked_id = ?', 'blocks_by_blocked'],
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
