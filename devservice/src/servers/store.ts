import type { Db } from '../db/database.js';
import { newId, nowIso, randomToken } from '../http/ids.js';
import { DEFAULT_EVERYONE_PERMISSIONS } from './permissions.js';

export interface ServerRow {
  id: string;
  name: string;
  slug: string;
  description: string;
  icon_url: string;
  banner_url: string;
  owner_id: string;
  verified: number;
  discoverable: number;
  featured: number;
  category: string;
  tag: string | null;
  tag_icon_url: string;
  created_at: string;
}

export const EVERYONE_ROLE_NAME = '@everyone';
export const DEFAULT_CHANNEL_NAME = 'общий';

export function serverById(db: Db, id: string): ServerRow | undefined {
  return db.prepare('SELECT * FROM servers WHERE id = ?').get(id) as ServerRow | undefined;
}

export function serverRecord(server: ServerRow) {
  return {
    id: server.id,
    name: server.name,
    slug: server.slug,
    description: server.description,
    icon_url: server.icon_url,
    banner_url: server.banner_url,
    owner_id: server.owner_id,
    verified: server.verified === 1,
    discoverable: server.discoverable === 1,
    category: server.category,
    tag: server.tag ?? '',
    tag_icon_url: server.tag_icon_url,
  };
}

export function serversOfUser(db: Db, userId: string): ServerRow[] {
  return db
    .prepare(
      `SELECT s.* FROM servers s JOIN members m ON m.server_id = s.id WHERE m.user_id = ? ORDER BY m.rowid`,
    )
    .all(userId) as ServerRow[];
}

function freeSlug(db: Db): string {
  const taken = db.prepare('SELECT 1 FROM servers WHERE slug = ?');
  let slug: string;
  do {
    slug = `server-${
      randomToken(6)
        .toLowerCase()
        .replace(/[^a-z0-9]/g, '') || 'x'
    }`;
  } while (taken.get(slug) !== undefined);
  return slug;
}

export function addMember(db: Db, serverId: string, userId: string): void {
  db.prepare('INSERT OR IGNORE INTO members (server_id, user_id, joined_at) VALUES (?, ?, ?)').run(
    serverId,
    userId,
    nowIso(),
  );
}

/** Ends a membership; the fuel the member put in goes back to them, as they can no longer take it out. */
export function removeMember(db: Db, serverId: string, userId: string): void {
  db.prepare('DELETE FROM members WHERE server_id = ? AND user_id = ?').run(serverId, userId);
  db.prepare('DELETE FROM fuel WHERE server_id = ? AND user_id = ?').run(serverId, userId);
}

/** A new server with its owner as the first member, the "@everyone" role and one text channel. */
export function createServer(db: Db, ownerId: string, name: string): ServerRow {
  const id = newId();
  const now = nowIso();
  db.transaction(() => {
    db.prepare('INSERT INTO servers (id, name, slug, owner_id, created_at) VALUES (?, ?, ?, ?, ?)').run(
      id,
      name,
      freeSlug(db),
      ownerId,
      now,
    );
    addMember(db, id, ownerId);
    db.prepare(
      'INSERT INTO roles (id, server_id, name, color, position, permissions, is_everyone) VALUES (?, ?, ?, NULL, 0, ?, 1)',
    ).run(newId(), id, EVERYONE_ROLE_NAME, DEFAULT_EVERYONE_PERMISSIONS);
    db.prepare(
      `INSERT INTO channels (id, server_id, name, channel_type, position, created_at) VALUES (?, ?, ?, 'text', 0, ?)`,
    ).run(newId(), id, DEFAULT_CHANNEL_NAME, now);
  })();
  return serverById(db, id)!;
}
