import { createHash, randomBytes, randomInt, randomUUID } from 'node:crypto';

export const newId = (): string => randomUUID();

/**
 * A UUID that starts with the time in milliseconds (version 7), for rows written all the time and
 * looked up by id: each new key goes to the end of the id index instead of a random page of it, so
 * writing one costs the same however long the history is.
 */
export function newTimeOrderedId(now = Date.now()): string {
  const bytes = randomBytes(16);
  bytes.writeUIntBE(now, 0, 6);
  bytes[6] = (bytes[6]! & 0x0f) | 0x70;
  bytes[8] = (bytes[8]! & 0x3f) | 0x80;
  const hex = bytes.toString('hex');
  return [hex.slice(0, 8), hex.slice(8, 12), hex.slice(12, 16), hex.slice(16, 20), hex.slice(20)].join('-');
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
