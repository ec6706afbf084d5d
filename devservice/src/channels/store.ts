import type { Db } from '../db/database.js';
import { keptRead } from '../db/keptReads.js';
import { nowIso } from '../http/ids.js';
import type { MemberAccess } from '../servers/access.js';
import { effectiveMask, hasPermission, Permission } from '../servers/permissions.js';
import { serverById } from '../servers/store.js';

export const CHANNEL_TYPES = ['text', 'voice', 'category', 'welcome', 'rules'] as const;
export type ChannelType = (typeof CHANNEL_TYPES)[number];

export interface ChannelRow {
  id: string;
  server_id: string;
  name: string;
  channel_type: ChannelType;
  position: number;
  topic: string | null;
  slowmode_seconds: number;
  is_nsfw: number;
  cover_url: string | null;
  welcome_enabled: number;
  user_limit: number | null;
  created_at: string;
}

export function channelById(db: Db, id: string): ChannelRow | undefined {
  return db.prepare('SELECT * FROM channels WHERE id = ?').get(id) as ChannelRow | undefined;
}

export function allowedRoleIds(db: Db, channelId: string): string[] {
  const rows = db
    .prepare('SELECT role_id FROM channel_roles WHERE channel_id = ? ORDER BY role_id')
    .all(channelId) as {
    role_id: string;
  }[];
  return rows.map((row) => row.role_id);
}

export function channelRecord(db: Db, channel: ChannelRow) {
  return {
    id: channel.id,
    server_id: channel.server_id,
    name: channel.name,
    channel_type: channel.channel_type,
    position: channel.position,
    topic: channel.topic,
    slowmode_seconds: channel.slowmode_seconds,
    is_nsfw: channel.is_nsfw === 1,
    allowed_role_ids: allowedRoleIds(db, channel.id),
    cover_url: channel.cover_url,
    welcome_enabled: channel.welcome_enabled === 1,
    user_limit: channel.user_limit,
  };
}

export function channelCount(db: Db, serverId: string): number {
  const row = db.prepare('SELECT COUNT(*) AS n FROM channels WHERE server_id = ?').get(serverId) as {
    n: number;
  };
  return row.n;
}

export function channelsOfServer(db: Db, serverId: string): ChannelRow[] {
  return db
    .prepare('SELECT * FROM channels WHERE server_id = ? ORDER BY position, rowid')
    .all(serverId) as ChannelRow[];
}

/** A channel with allowed roles shows only to the owner and to holders of one of those roles. */
export function isChannelVisible(
  allowed: readonly string[],
  isOwner: boolean,
  roleIds: readonly string[],
): boolean {
  return allowed.length === 0 || isOwner || roleIds.some((roleId) => allowed.includes(roleId));
}

export function canSeeChannel(db: Db, access: MemberAccess, channel: ChannelRow): boolean {
  return isChannelVisible(allowedRoleIds(db, channel.id), access.isOwner, access.roleIds);
}

/** Every member who may read the channel: the receivers of its live frames. */
export function channelReaders(db: Db, channel: ChannelRow): readonly string[] {
  return (
    keptRead(db, 'access', `readers\n${channel.id}`, () => Object.freeze(findReaders(db, channel))) ?? []
  );
}

function findReaders(db: Db, channel: ChannelRow): string[] {
  const server = serverById(db, channel.server_id);
  if (server === undefined) return [];
  const roles = db
    .prepare('SELECT id, permissions, is_everyone FROM roles WHERE server_id = ?')
    .all(server.id) as {
    id: string;
    permissions: number;
    is_everyone: number;
  }[];
  const everyone = roles.filter((role) => role.is_everyone === 1).map((role) => role.permissions);
  const permissionsById = new Map(roles.map((role) => [role.id, role.permissions]));
  const members = db
    .prepare(
      `SELECT m.user_id, GROUP_CONCAT(mr.role_id) AS role_ids FROM members m
       LEFT JOIN member_roles mr ON mr.server_id = m.server_id AND mr.user_id = m.user_id
       WHERE m.server_id = ? GROUP BY m.user_id`,
    )
    .all(server.id) as { user_id: string; role_ids: string | null }[];
  const allowed = allowedRoleIds(db, channel.id);
  return members
    .filter((member) => {
      const roleIds = member.role_ids?.split(',') ?? [];
      const isOwner = member.user_id === server.owner_id;
      const mask = effectiveMask(isOwner, [
        ...everyone,
        ...roleIds.map((id) => permissionsById.get(id) ?? 0),
      ]);
      return isChannelVisible(allowed, isOwner, roleIds) && hasPermission(mask, Permission.READ_MESSAGES);
    })
    .map((member) => member.user_id);
}

export function setAllowedRoles(db: Db, channelId: string, roleIds: readonly string[]): void {
  db.prepare('DELETE FROM channel_roles WHERE channel_id = ?').run(channelId);
  const insert = db.prepare('INSERT INTO channel_roles (channel_id, role_id) VALUES (?, ?)');
  for (const roleId of roleIds) insert.run(channelId, roleId);
}

/** A new channel after the server's last one, with the roles that may see it (none: everyone may). */
export function createChannel(
  db: Db,
  channel: {
    id: string;
    serverId: string;
    name: string;
    channelType: string;
    allowedRoleIds: readonly string[];
  },
): void {
  db.transaction(() => {
    const last = db
      .prepare('SELECT COALESCE(MAX(position), -1) AS position FROM channels WHERE server_id = ?')
      .get(channel.serverId) as { position: number };
    db.prepare(
      'INSERT INTO channels (id, server_id, name, channel_type, position, created_at) VALUES (?, ?, ?, ?, ?, ?)',
    ).run(channel.id, channel.serverId, channel.name, channel.channelType, last.position + 1, nowIso());
    setAllowedRoles(db, channel.id, channel.allowedRoleIds);
  })();
}

/** Writes the named columns and, when given, the roles that may see the channel, in one commit. */
export function updateChannel(
  db: Db,
  channelId: string,
  columns: Record<string, string | number | null>,
  allowedRoleIds: readonly string[] | undefined,
): void {
  const names = Object.keys(columns);
  db.transaction(() => {
    if (names.length > 0) {
      // Column names come from the caller's fixed keys, never from a request.
      const assignments = names.map((column) => `${column} = @${column}`).join(', ');
      db.prepare(`UPDATE channels SET ${assignments} WHERE id = @id`).run({ ...columns, id: channelId });
    }
    if (allowedRoleIds !== undefined) setAllowedRoles(db, channelId, allowedRoleIds);
  })();
}

export function deleteChannel(db: Db, channelId: string): void {
  db.prepare('DELETE FROM channels WHERE id = ?').run(channelId);
}
