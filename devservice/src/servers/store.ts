import type { Db } from '../db/database.js';
import { newId, nowIso, randomToken } from '../http/ids.js';
import type { UserRow } from '../users/store.js';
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

export function createInvite(db: Db, serverId: string, creatorId: string, code: string): void {
  db.prepare('INSERT INTO invites (code, server_id, creator_id, created_at) VALUES (?, ?, ?, ?)').run(
    code,
    serverId,
    creatorId,
    nowIso(),
  );
}

export function inviteServerId(db: Db, code: string): string | undefined {
  const invite = db.prepare('SELECT server_id FROM invites WHERE code = ?').get(code) as
    { server_id: string } | undefined;
  return invite?.server_id;
}

/** Deletes the server and everything kept under it; profiles showing its tag show none. */
export function deleteServer(db: Db, serverId: string): void {
  db.transaction(() => {
    db.prepare('UPDATE users SET server_tag_id = NULL WHERE server_tag_id = ?').run(serverId);
    db.prepare('DELETE FROM servers WHERE id = ?').run(serverId);
  })();
}

export function setServerVerified(db: Db, serverId: string, verified: boolean): void {
  db.prepare('UPDATE servers SET verified = ? WHERE id = ?').run(verified ? 1 : 0, serverId);
}

export function memberIdsOf(db: Db, serverId: string): string[] {
  return db.prepare('SELECT user_id FROM members WHERE server_id = ?').pluck().all(serverId) as string[];
}

export function serverUnits(db: Db, serverId: string): number {
  const row = db
    .prepare('SELECT COALESCE(SUM(units), 0) AS units FROM fuel WHERE server_id = ?')
    .get(serverId) as {
    units: number;
  };
  return row.units;
}

/** What moderators set on a membership: server mute and deafen, and a time-out. */
export interface MemberRestrictions {
  server_muted: number;
  server_deafened: number;
  timeout_until: string | null;
}

export function memberRestrictions(db: Db, serverId: string, userId: string): MemberRestrictions | undefined {
  return db
    .prepare(
      'SELECT server_muted, server_deafened, timeout_until FROM members WHERE server_id = ? AND user_id = ?',
    )
    .get(serverId, userId) as MemberRestrictions | undefined;
}

export function isServerRole(db: Db, serverId: string, roleId: string): boolean {
  return (
    db
      .prepare('SELECT 1 FROM roles WHERE id = ? AND server_id = ? AND is_everyone = 0')
      .get(roleId, serverId) !== undefined
  );
}

export interface RoleRow {
  id: string;
  server_id: string;
  name: string;
  color: string | null;
  position: number;
  permissions: number;
  is_everyone: number;
}

export function roleById(db: Db, serverId: string, roleId: string): RoleRow | undefined {
  return db.prepare('SELECT * FROM roles WHERE id = ? AND server_id = ?').get(roleId, serverId) as
    RoleRow | undefined;
}

export function rolesOf(db: Db, serverId: string): RoleRow[] {
  return db
    .prepare('SELECT * FROM roles WHERE server_id = ? ORDER BY position DESC, id')
    .all(serverId) as RoleRow[];
}

/** A new role at the bottom, just above "@everyone", the others moving up one; answers its id. */
export function createLowestRole(db: Db, serverId: string, name: string, color: string | null): string {
  const id = newId();
  db.transaction(() => {
    db.prepare('UPDATE roles SET position = position + 1 WHERE server_id = ? AND is_everyone = 0').run(
      serverId,
    );
    db.prepare(
      'INSERT INTO roles (id, server_id, name, color, position, permissions) VALUES (?, ?, ?, ?, 1, 0)',
    ).run(id, serverId, name, color);
  })();
  return id;
}

/** Writes the named columns; callers take the names from their own fixed lists, never from a request. */
export function updateRoleColumns(
  db: Db,
  roleId: string,
  changes: Record<string, string | number | null>,
): void {
  const columns = Object.keys(changes);
  if (columns.length === 0) return;
  const assignments = columns.map((column) => `${column} = @${column}`).join(', ');
  db.prepare(`UPDATE roles SET ${assignments} WHERE id = @id`).run({ ...changes, id: roleId });
}

export function deleteRole(db: Db, roleId: string): void {
  db.prepare('DELETE FROM roles WHERE id = ?').run(roleId);
}

/** The name of a channel that this role alone opens, if there is one. */
export function privateChannelOnlyOpenedBy(db: Db, roleId: string): string | undefined {
  const channel = db
    .prepare(
      `SELECT c.name FROM channels c JOIN channel_roles cr ON cr.channel_id = c.id AND cr.role_id = ?
       WHERE (SELECT COUNT(*) FROM channel_roles other WHERE other.channel_id = c.id) = 1`,
    )
    .get(roleId) as { name: string } | undefined;
  return channel?.name;
}

export function giveRole(db: Db, serverId: string, userId: string, roleId: string): void {
  db.prepare('INSERT OR IGNORE INTO member_roles (server_id, user_id, role_id) VALUES (?, ?, ?)').run(
    serverId,
    userId,
    roleId,
  );
}

export function takeRole(db: Db, serverId: string, userId: string, roleId: string): void {
  db.prepare('DELETE FROM member_roles WHERE server_id = ? AND user_id = ? AND role_id = ?').run(
    serverId,
    userId,
    roleId,
  );
}

export function setNickname(db: Db, serverId: string, userId: string, nickname: string | null): void {
  db.prepare('UPDATE members SET nickname = ? WHERE server_id = ? AND user_id = ?').run(
    nickname,
    serverId,
    userId,
  );
}

/** The server holding the slug or the tag, if any. */
export function serverIdWith(db: Db, column: 'slug' | 'tag', value: string): string | undefined {
  // The column name is one of the two fixed names above.
  const holder = db.prepare(`SELECT id FROM servers WHERE ${column} = ?`).get(value) as
    { id: string } | undefined;
  return holder?.id;
}

export function uploadContentType(db: Db, name: string): string | undefined {
  const upload = db.prepare('SELECT content_type FROM uploads WHERE name = ?').get(name) as
    { content_type: string } | undefined;
  return upload?.content_type;
}

/** Writes the named columns; callers take the names from their own fixed lists, never from a request. */
export function updateServerColumns(
  db: Db,
  serverId: string,
  changes: Record<string, string | number | null>,
): void {
  const columns = Object.keys(changes);
  if (columns.length === 0) return;
  const assignments = columns.map((column) => `${column} = @${column}`).join(', ');
  db.prepare(`UPDATE servers SET ${assignments} WHERE id = @id`).run({ ...changes, id: serverId });
}

export interface MemberRow extends UserRow {
  nickname: string | null;
  server_muted: number;
  server_deafened: number;
  role_ids: string | null;
}

/** The members of a server with their roles, or the one member when `userId` is given. */
export function memberRows(db: Db, serverId: string, userId?: string): MemberRow[] {
  return db
    .prepare(
      `SELECT u.*, m.nickname, m.server_muted, m.server_deafened,
         (SELECT GROUP_CONCAT(mr.role_id) FROM member_roles mr
          WHERE mr.server_id = m.server_id AND mr.user_id = m.user_id) AS role_ids
       FROM members m JOIN users u ON u.id = m.user_id
       WHERE m.server_id = ? AND (? IS NULL OR m.user_id = ?)
       ORDER BY m.rowid`,
    )
    .all(serverId, userId ?? null, userId ?? null) as MemberRow[];
}

export interface RoleGrant {
  id: string;
  permissions: number;
  position: number;
  is_everyone: number;
}

export function heldRoles(db: Db, serverId: string, userId: string): RoleGrant[] {
  return db
    .prepare(
      `SELECT r.id, r.permissions, r.position, r.is_everyone FROM roles r
       WHERE r.server_id = ? AND (r.is_everyone = 1 OR r.id IN (
         SELECT role_id FROM member_roles WHERE server_id = ? AND user_id = ?))`,
    )
    .all(serverId, serverId, userId) as RoleGrant[];
}

export function isMember(db: Db, serverId: string, userId: string): boolean {
  return (
    db.prepare('SELECT 1 FROM members WHERE server_id = ? AND user_id = ?').get(serverId, userId) !==
    undefined
  );
}

export function serverCountOf(db: Db, userId: string): number {
  const row = db.prepare('SELECT COUNT(*) AS n FROM members WHERE user_id = ?').get(userId) as { n: number };
  return row.n;
}

export function roleCount(db: Db, serverId: string): number {
  const row = db.prepare('SELECT COUNT(*) AS n FROM roles WHERE server_id = ?').get(serverId) as {
    n: number;
  };
  return row.n;
}

export function inviteCount(db: Db, serverId: string): number {
  const row = db.prepare('SELECT COUNT(*) AS n FROM invites WHERE server_id = ?').get(serverId) as {
    n: number;
  };
  return row.n;
}

/** The code of an invite the member already made for the server, if any. */
export function inviteOf(db: Db, serverId: string, creatorId: string): string | undefined {
  const row = db
    .prepare('SELECT code FROM invites WHERE server_id = ? AND creator_id = ? ORDER BY rowid LIMIT 1')
    .get(serverId, creatorId) as { code: string } | undefined;
  return row?.code;
}
