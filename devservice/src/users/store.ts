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
