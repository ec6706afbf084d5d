import { randomInt } from 'node:crypto';
import type { Db } from '../db/database.js';
import { conflict } from '../http/errors.js';
import { isoAfter, newId, nowIso, randomToken, sha256 } from '../http/ids.js';
import { userByEmail } from '../users/store.js';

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
