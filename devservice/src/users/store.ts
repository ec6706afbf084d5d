import type { Db } from '../db/database.js';
import { nowIso } from '../http/ids.js';

export interface UserRow {
  id: string;
  username: string;
  discriminator: string;
  email: string;
  password_hash: string;
  email_verified: number;
  verification_code_hash: string | null;
  bio: string | null;
  avatar_url: string;
  banner_url: string;
  avatar_frame_url: string;
  profile_background_url: string;
  profile_frame_url: string;
  server_tag_id: string | null;
  verified: number;
  lumeo_until: string | null;
  presence_status: string;
  activity_name: string | null;
  streaming: number;
  created_at: string;
}

export function userById(db: Db, id: string): UserRow | undefined {
  return db.prepare('SELECT * FROM users WHERE id = ?').get(id) as UserRow | undefined;
}

export function userByEmail(db: Db, email: string): UserRow | undefined {
  return db.prepare('SELECT * FROM users WHERE email = ?').get(email.trim()) as UserRow | undefined;
}

export function userByTag(db: Db, username: string, discriminator: string): UserRow | undefined {
  return db
    .prepare('SELECT * FROM users WHERE username = ? AND discriminator = ?')
    .get(username, discriminator) as UserRow | undefined;
}

export const hasLumeo = (user: Pick<UserRow, 'lumeo_until'>): boolean =>
  user.lumeo_until !== null && user.lumeo_until > nowIso();

/**
 * The user a typed "name#digits" names: the exact name first, else the one user whose name differs only
 * in letter case (names are unique only together with their exact case, so two such users stay unfound).
 */
export function userByTypedTag(db: Db, username: string, discriminator: string): UserRow | undefined {
  const exact = userByTag(db, username, discriminator);
  if (exact !== undefined) return exact;
  // Compared in JavaScript: SQLite folds the case of Latin letters only, and names are often Cyrillic.
  const folded = username.toLocaleLowerCase('ru');
  const sameTag = db.prepare('SELECT * FROM users WHERE discriminator = ?').all(discriminator) as UserRow[];
  const matches = sameTag.filter((user) => user.username.toLocaleLowerCase('ru') === folded);
  return matches.length === 1 ? matches[0] : undefined;
}

interface WornTag {
  tag: string | null;
  tag_icon_url: string | null;
}

// A worn tag shows only while the server still has one and the user is still a member.
function wornTag(db: Db, user: UserRow): WornTag {
  if (user.server_tag_id === null) return { tag: null, tag_icon_url: null };
  const row = db
    .prepare(
      `SELECT s.tag, s.tag_icon_url FROM servers s JOIN members m ON m.server_id = s.id AND m.user_id = ?
       WHERE s.id = ?`,
    )
    .get(user.id, user.server_tag_id) as WornTag | undefined;
  return row?.tag ? row : { tag: null, tag_icon_url: null };
}

/** The fields that identify a user next to their name (members, friends, authors). */
export function userLook(db: Db, user: UserRow) {
  const tag = wornTag(db, user);
  return {
    avatar_url: user.avatar_url,
    avatar_frame_url: user.avatar_frame_url,
    profile_background_url: user.profile_background_url,
    server_tag: tag.tag,
    server_tag_icon_url: tag.tag ? tag.tag_icon_url : null,
    server_tag_id: tag.tag ? user.server_tag_id : null,
  };
}

export function userRecord(db: Db, user: UserRow, options: { withEmail: boolean }) {
  const serverCount = db.prepare('SELECT COUNT(*) AS n FROM members WHERE user_id = ?').get(user.id) as {
    n: number;
  };
  return {
    id: user.id,
    username: user.username,
    discriminator: user.discriminator,
    ...(options.withEmail ? { email: user.email } : {}),
    bio: user.bio,
    banner_url: user.banner_url,
    profile_frame_url: user.profile_frame_url,
    ...userLook(db, user),
    verified: user.verified === 1,
    lumeo: hasLumeo(user),
    created_at: user.created_at,
    server_count: serverCount.n,
  };
}

/**
 * Who hears about a user's presence: their friends and everyone sharing a server with them, except
 * anyone on either side of a block.
 */
export function presenceAudience(db: Db, userId: string): string[] {
  const rows = db
    .prepare(
      `SELECT friend_id AS id FROM friendships WHERE user_id = ?
       UNION
       SELECT other.user_id FROM members own JOIN members other ON other.server_id = own.server_id
       WHERE own.user_id = ? AND other.user_id != ?
       EXCEPT
       SELECT blocked_id FROM blocks WHERE user_id = ?
       EXCEPT
       SELECT user_id FROM blocks WHERE blocked_id = ?`,
    )
    .all(userId, userId, userId, userId, userId) as { id: string }[];
  return rows.map((row) => row.id);
}

export function chosenStatus(db: Db, userId: string): string | undefined {
  const row = db.prepare('SELECT presence_status FROM users WHERE id = ?').get(userId) as
    { presence_status: string } | undefined;
  return row?.presence_status;
}

export function setPresence(
  db: Db,
  userId: string,
  presence: { activityName: string | null; streaming: boolean; status: string },
): void {
  db.prepare('UPDATE users SET activity_name = ?, streaming = ?, presence_status = ? WHERE id = ?').run(
    presence.activityName,
    presence.streaming ? 1 : 0,
    presence.status,
    userId,
  );
}

/** The tag of a server the user belongs to: undefined when it is not one of theirs, null when it has none. */
export function tagOfOwnServer(db: Db, userId: string, serverId: string): string | null | undefined {
  const server = db
    .prepare(
      'SELECT s.tag FROM servers s JOIN members m ON m.server_id = s.id WHERE s.id = ? AND m.user_id = ?',
    )
    .get(serverId, userId) as { tag: string | null } | undefined;
  return server === undefined ? undefined : server.tag;
}

export function setWornTag(db: Db, userId: string, serverId: string | null): void {
  db.prepare('UPDATE users SET server_tag_id = ? WHERE id = ?').run(serverId, userId);
}

export function setUserVerified(db: Db, userId: string, verified: boolean): void {
  db.prepare('UPDATE users SET verified = ? WHERE id = ?').run(verified ? 1 : 0, userId);
}

/** Writes the named columns; callers take the names from their own fixed lists, never from a request. */
export function updateUserColumns(db: Db, userId: string, changes: Record<string, string | null>): void {
  const columns = Object.keys(changes);
  if (columns.length === 0) return;
  const assignments = columns.map((column) => `${column} = @${column}`).join(', ');
  db.prepare(`UPDATE users SET ${assignments} WHERE id = @id`).run({ ...changes, id: userId });
}
