import { createHash, randomBytes, randomUUID } from 'node:crypto';

export const newId = (): string => randomUUID();

/** A random secret of `bytes` bytes as URL-safe text. */
export const randomToken = (bytes: number): string => randomBytes(bytes).toString('base64url');

export const sha256 = (text: string): string => createHash('sha256').update(text).digest('hex');

export const nowIso = (): string => new Date().toISOString();

export const isoAfter = (milliseconds: number, from = Date.now()): string =>
  new Date(from + milliseconds).toISOString();
