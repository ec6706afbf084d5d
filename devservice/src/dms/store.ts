import type { Db } from '../db/database.js';
import { newId, nowIso } from '../http/ids.js';
import { userLook, type UserRow } from '../users/store.js';

export interface DmChannelRow {
  id: string;
  kind: 'dm' | 'group';
  name: string;
  pair_key: string | null;
  last_activity_at: string;
  created_at: string;
}

export interface DmMessageRow {
  id: string;
  author_id: string;
  content: string;
  created_at: string;
}

export const pairKey = (userId: string, otherId: string): string => [userId, otherId].sort().join(':');

export function dmById(db: Db, id: string): DmChannelRow | undefined {
  return db.prepare('SELECT * FROM dm_channels WHERE id = ?').get(id) as DmChannelRow | undefined;
}

export function isDmMember(db: Db, dmId: string, userId: string): boolean {
  return (
    db.prepare('SELECT 1 FROM dm_members WHERE dm_id = ? AND user_id = ?').get(dmId, userId) !== undefined
  );
}

export function dmMemberIds(db: Db, dmId: string): string[] {
  const rows = db.prepare('SELECT user_id FROM dm_members WHERE dm_id = ?').all(dmId) as {
    user_id: string;
  }[];
  return rows.map((row) => row.user_id);
}

export function createDm(
  db: Db,
  kind: DmChannelRow['kind'],
  name: string,
  memberIds: readonly string[],
): string {
  const id = newId();
  const now = nowIso();
  const key = kind === 'dm' ? pairKey(memberIds[0]!, memberIds[1]!) : null;
  db.transaction(() => {
    db.prepare(
      'INSERT INTO dm_channels (id, kind, name, pair_key, last_activity_at, created_at) VALUES (?, ?, ?, ?, ?, ?)',
    ).run(id, kind, name, key, now, now);
    const addMember = db.prepare('INSERT INTO dm_members (dm_id, user_id) VALUES (?, ?)');
    for (const memberId of memberIds) addMember.run(id, memberId);
  })();
  return id;
}

/** A conversation as the viewer sees it: a one-to-one conversation describes the other person. */
export function dmRecord(db: Db, dm: DmChannelRow, viewerId: string) {
  if (dm.kind === 'group') return { id: dm.id, kind: 'group', name: dm.name };
  const other = db
    .prepare(
      'SELECT u.* FROM dm_members m JOIN users u ON u.id = m.user_id WHERE m.dm_id = ? AND m.user_id != ?',
    )
    .get(dm.id, viewerId) as UserRow | undefined;
  if (other === undefined) return { id: dm.id, kind: 'dm', name: '' };
  const look = userLook(db, other);
  return {
    id: dm.id,
    kind: 'dm',
    name: '',
    friend_id: other.id,
    friend_username: other.username,
    friend_discriminator: other.discriminator,
    friend_avatar_url: look.avatar_url,
    friend_avatar_frame_url: look.avatar_frame_url,
    friend_profile_background_url: look.profile_background_url,
    friend_server_tag: look.server_tag,
    friend_server_tag_icon_url: look.server_tag_icon_url,
    friend_server_tag_id: look.server_tag_id,
  };
}

export function dmsOf(db: Db, userId: string): DmChannelRow[] {
  return db
    .prepare(
      `SELECT c.* FROM dm_channels c JOIN dm_members m ON m.dm_id = c.id WHERE m.user_id = ?
       ORDER BY c.last_activity_at DESC, c.rowid DESC`,
    )
    .all(userId) as DmChannelRow[];
}

export const dmMessageRecord = ({ id, author_id, content, created_at }: DmMessageRow) => ({
  id,
  author_id,
  content,
  created_at,
});

export function dmIdOfPair(db: Db, key: string): string | undefined {
  const row = db.prepare('SELECT id FROM dm_channels WHERE pair_key = ?').get(key) as
    { id: string } | undefined;
  return row?.id;
}

export function latestDmMessages(db: Db, dmId: string, limit: number): DmMessageRow[] {
  return db
    .prepare('SELECT * FROM dm_messages WHERE dm_id = ? ORDER BY seq DESC LIMIT ?')
    .all(dmId, limit) as DmMessageRow[];
}

export function dmMessageByNonce(
  db: Db,
  authorId: string,
  nonce: string,
): (DmMessageRow & { dm_id: string }) | undefined {
  return db
    .prepare('SELECT * FROM dm_messages WHERE author_id = ? AND client_nonce = ?')
    .get(authorId, nonce) as (DmMessageRow & { dm_id: string }) | undefined;
}

/** Stores the message and marks the conversation active, in one commit. */
export function insertDmMessage(
  db: Db,
  message: { dmId: string; authorId: string; content: string; nonce: string | null },
): DmMessageRow {
  const id = newId();
  const now = nowIso();
  db.transaction(() => {
    db.prepare(
      'INSERT INTO dm_messages (id, dm_id, author_id, content, client_nonce, created_at) VALUES (?, ?, ?, ?, ?, ?)',
    ).run(id, message.dmId, message.authorId, message.content, message.nonce, now);
    db.prepare('UPDATE dm_channels SET last_activity_at = ? WHERE id = ?').run(now, message.dmId);
  })();
  return db.prepare('SELECT * FROM dm_messages WHERE id = ?').get(id) as DmMessageRow;
}

export function groupCountOf(db: Db, userId: string): number {
  const row = db
    .prepare(
      `SELECT COUNT(*) AS n FROM dm_members m JOIN dm_channels c ON c.id = m.dm_id
       WHERE m.user_id = ? AND c.kind = 'group'`,
    )
    .get(userId) as { n: number };
  return row.n;
}
