import { randomInt } from 'node:crypto';
import type { Db } from '../db/database.js';
import { keptRead } from '../db/keptReads.js';
import { conflict } from '../http/errors.js';
import { isoAfter, newId, nowIso, randomToken, sha256 } from '../http/ids.js';
import { userByEmail } from '../users/store.js';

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

function addAccessToken(db: Db, sessionId: string, accessToken: string): void {
  db.prepare('DELETE FROM access_tokens WHERE session_id = ? AND expires_at <= ?').run(sessionId, nowIso());
  db.prepare('INSERT INTO access_tokens (token_hash, session_id, expires_at) VALUES (?, ?, ?)').run(
    sha256(accessToken),
    sessionId,
    isoAfter(ACCESS_LIFETIME_MS),
  );
}

export function openSession(db: Db, userId: string): TokenPair {
  const tokens = newTokenPair();
  const id = newId();
  db.transaction(() => {
    db.prepare(
      'INSERT INTO auth_sessions (id, user_id, refresh_hash, created_at, expires_at) VALUES (?, ?, ?, ?, ?)',
    ).run(id, userId, sha256(tokens.refresh_token), nowIso(), isoAfter(REFRESH_LIFETIME_MS));
    addAccessToken(db, id, tokens.access_token);
  })();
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

interface AccessTokenSession {
  session: SessionRow;
  /** When the token or its session expires, whichever is first. */
  until: string;
}

export function sessionByAccessToken(db: Db, accessToken: string): SessionRow | undefined {
  const tokenHash = sha256(accessToken);
  const kept = keptRead(db, 'sessions', tokenHash, () => {
    const now = nowIso();
    const row = db
      .prepare(
        `SELECT s.id, s.user_id, s.created_at, s.expires_at, s.rotated_at, min(t.expires_at, s.expires_at) AS until
         FROM access_tokens t JOIN auth_sessions s ON s.id = t.session_id
         WHERE t.token_hash = ? AND t.expires_at > ? AND s.expires_at > ?`,
      )
      .get(tokenHash, now, now) as (SessionRow & { until: string }) | undefined;
    if (row === undefined) return undefined;
    const { until, ...session } = row;
    return Object.freeze<AccessTokenSession>({ session: Object.freeze(session), until });
  });
  // A kept token still expires on time, with no write to tell.
  return kept !== undefined && kept.until > nowIso() ? kept.session : undefined;
}

/** Issues a new pair; the old refresh token stops working at once, the old access token at its expiry. */
export function rotateSession(db: Db, sessionId: string): TokenPair {
  const tokens = newTokenPair();
  db.transaction(() => {
    db.prepare('UPDATE auth_sessions SET refresh_hash = ?, rotated_at = ?, expires_at = ? WHERE id = ?').run(
      sha256(tokens.refresh_token),
      nowIso(),
      isoAfter(REFRESH_LIFETIME_MS),
      sessionId,
    );
    addAccessToken(db, sessionId, tokens.access_token);
  })();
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

export function sessionExists(db: Db, sessionId: string): boolean {
  return db.prepare('SELECT 1 FROM auth_sessions WHERE id = ?').get(sessionId) !== undefined;
}

/** Sessions of the layout that kept access tokens in the session row; the current schema recreates the table. */
export function dropSessionsHoldingTokens(db: Db): void {
  db.exec('DROP TABLE IF EXISTS auth_sessions');
}

const RESET_LIFETIME_MS = 60 * 60 * 1000;

export const newVerificationCode = (): string => String(randomInt(0, 1_000_000)).padStart(6, '0');

function freeDiscriminator(db: Db, username: string): string {
  const taken = db.prepare('SELECT 1 FROM users WHERE username = ? AND discriminator = ?');
  for (let attempt = 0; attempt < 50; attempt += 1) {
    const candidate = String(randomInt(1, 10_000)).padStart(4, '0');
    if (taken.get(username, candidate) === undefined) return candidate;
  }
  return String(randomInt(10_000, 1_000_000_000));
}

export interface NewAccount {
  username: string;
  email: string;
  passwordHash: string;
  verificationCode: string;
}

export function createAccount(db: Db, account: NewAccount): string {
  if (userByEmail(db, account.email) !== undefined) throw conflict('Этот e-mail уже зарегистрирован');
  const id = newId();
  db.prepare(
    `INSERT INTO users (id, username, discriminator, email, password_hash, verification_code_hash, created_at)
     VALUES (?, ?, ?, ?, ?, ?, ?)`,
  ).run(
    id,
    account.username,
    freeDiscriminator(db, account.username),
    account.email,
    account.passwordHash,
    sha256(account.verificationCode),
    nowIso(),
  );
  return id;
}

export function setVerificationCode(db: Db, userId: string, code: string): void {
  db.prepare('UPDATE users SET verification_code_hash = ? WHERE id = ?').run(sha256(code), userId);
}

export function markEmailVerified(db: Db, userId: string): void {
  db.prepare('UPDATE users SET email_verified = 1, verification_code_hash = NULL WHERE id = ?').run(userId);
}

export function createResetToken(db: Db, userId: string): string {
  const token = randomToken(32);
  db.prepare('INSERT INTO password_resets (token_hash, user_id, expires_at) VALUES (?, ?, ?)').run(
    sha256(token),
    userId,
    isoAfter(RESET_LIFETIME_MS),
  );
  return token;
}

/** The user a reset token belongs to; the token and its siblings are spent on success. */
export function consumeResetToken(db: Db, token: string): string | undefined {
  const row = db
    .prepare('SELECT user_id FROM password_resets WHERE token_hash = ? AND expires_at > ?')
    .get(sha256(token), nowIso()) as { user_id: string } | undefined;
  if (row === undefined) return undefined;
  db.prepare('DELETE FROM password_resets WHERE user_id = ?').run(row.user_id);
  return row.user_id;
}

export function setPasswordHash(db: Db, userId: string, passwordHash: string): void {
  db.prepare('UPDATE users SET password_hash = ? WHERE id = ?').run(passwordHash, userId);
}

/** Removes expired sessions, access tokens and reset tokens, in one commit. */
export function dropExpiredSessions(db: Db): void {
  const now = nowIso();
  db.transaction(() => {
    db.prepare('DELETE FROM auth_sessions WHERE expires_at <= ?').run(now);
    db.prepare('DELETE FROM access_tokens WHERE expires_at <= ?').run(now);
    db.prepare('DELETE FROM password_resets WHERE expires_at <= ?').run(now);
  })();
}
