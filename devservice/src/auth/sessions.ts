import type { Db } from '../db/database.js';
import { isoAfter, newId, nowIso, randomToken, sha256 } from '../http/ids.js';

export const ACCESS_LIFETIME_MS = 60 * 60 * 1000;
export const REFRESH_LIFETIME_MS = 30 * 24 * 60 * 60 * 1000;

export interface TokenPair {
  access_token: string;
  refresh_token: string;
}

export interface SessionRow {
  id: string;
  user_id: string;
  created_at: string;
  expires_at: string;
  rotated_at: string | null;
}

/** 256-bit random tokens; only their hashes are stored. */
function newTokenPair(): TokenPair {
  return { access_token: randomToken(32), refresh_token: randomToken(32) };
}

export function openSession(db: Db, userId: string): TokenPair {
  const tokens = newTokenPair();
  db.prepare(
    `INSERT INTO auth_sessions (id, user_id, access_hash, access_expires_at, refresh_hash, created_at, expires_at)
     VALUES (?, ?, ?, ?, ?, ?, ?)`,
  ).run(
    newId(),
    userId,
    sha256(tokens.access_token),
    isoAfter(ACCESS_LIFETIME_MS),
    sha256(tokens.refresh_token),
    nowIso(),
    isoAfter(REFRESH_LIFETIME_MS),
  );
  return tokens;
}

export function sessionByRefreshToken(db: Db, refreshToken: string): SessionRow | undefined {
  return db
    .prepare(
      `SELECT id, user_id, created_at, expires_at, rotated_at FROM auth_sessions
       WHERE refresh_hash = ? AND expires_at > ?`,
    )
    .get(sha256(refreshToken), nowIso()) as SessionRow | undefined;
}

export function sessionByAccessToken(db: Db, accessToken: string): SessionRow | undefined {
  const now = nowIso();
  return db
    .prepare(
      `SELECT id, user_id, created_at, expires_at, rotated_at FROM auth_sessions
       WHERE access_hash = ? AND access_expires_at > ? AND expires_at > ?`,
    )
    .get(sha256(accessToken), now, now) as SessionRow | undefined;
}

/** Replaces both tokens of a session; the old refresh token stops working at once. */
export function rotateSession(db: Db, sessionId: string): TokenPair {
  const tokens = newTokenPair();
  const now = nowIso();
  db.prepare(
    `UPDATE auth_sessions SET access_hash = ?, access_expires_at = ?, refresh_hash = ?, rotated_at = ?, expires_at = ?
     WHERE id = ?`,
  ).run(
    sha256(tokens.access_token),
    isoAfter(ACCESS_LIFETIME_MS),
    sha256(tokens.refresh_token),
    now,
    isoAfter(REFRESH_LIFETIME_MS),
    sessionId,
  );
  return tokens;
}

export function listUserSessions(db: Db, userId: string): SessionRow[] {
  return db
    .prepare(
      `SELECT id, user_id, created_at, expires_at, rotated_at FROM auth_sessions
       WHERE user_id = ? AND expires_at > ? ORDER BY created_at DESC`,
    )
    .all(userId, nowIso()) as SessionRow[];
}

export function endSession(db: Db, sessionId: string): void {
  db.prepare('DELETE FROM auth_sessions WHERE id = ?').run(sessionId);
}

export function endUserSessions(db: Db, userId: string, keepSessionId: string | null = null): void {
  db.prepare('DELETE FROM auth_sessions WHERE user_id = ? AND id IS NOT ?').run(userId, keepSessionId);
}
