import { createHash, randomBytes, randomInt, randomUUID } from 'node:crypto';

export const newId = (): string => randomUUID();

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
