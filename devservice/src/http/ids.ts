import { createHash, randomBytes, randomInt, randomUUID } from 'node:crypto';

export const newId = (): string => randomUUID();

/**
 * A UUID that starts with the time in milliseconds (version 7), for rows written all the time and
 * looked up by id: each new key goes to the end of the id index instead of a random page of it, so
 * writing one costs the same however long the history is.
 */
export function newTimeOrderedId(now = Date.now()): string {
  // A random UUID's variant and random bits after its version digit are kept; its first 48 bits
  // become the time. Node keeps a pool of entropy for `randomUUID`, so this costs no system call.
  const time = now.toString(16).padStart(12, '0');
  return `${time.slice(0, 8)}-${time.slice(8)}-7${randomUUID().slice(15)}`;
}

/** A random secret of `bytes` bytes as URL-safe text. */
export const randomToken = (bytes: number): string => randomBytes(bytes).toString('base64url');

export const sha256 = (text: string): string => createHash('sha256').update(text).digest('hex');

export const nowIso = (): string => new Date().toISOString();

export const isoAfter = (milliseconds: number, from = Date.now()): string =>
  new Date(from + milliseconds).toISOString();

const CODE_ALPHABET = 'abcdefghijklmnopqrstuvwxyz0123456789';

/** A short random code of lower-case letters and digits, safe in links and typed by hand. */
export const randomCode = (length: number): string =>
  Array.from({ length }, () => CODE_ALPHABET[randomInt(CODE_ALPHABET.length)]).join('');
