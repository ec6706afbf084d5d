import { readdirSync, renameSync, unlinkSync } from 'node:fs';
import { open, unlink } from 'node:fs/promises';
import { join } from 'node:path';
import type { Readable } from 'node:stream';
import type { Db } from '../db/database.js';
import { ApiError } from '../http/errors.js';
import { randomToken } from '../http/ids.js';
import { forgetUploads, insertUpload, uploadNames } from './store.js';

const MB = 1024 * 1024;
export const STORED_NAME = /^[A-Za-z0-9_-]{16,64}$/;
const PARTIAL_SUFFIX = '.partial';

export const tooLarge = (limit: number): ApiError =>
  new ApiError(413, limit % MB === 0 ? `Файл больше ${limit / MB} МБ` : 'Файл слишком большой');

export interface NewUpload {
  ownerId: string;
  contentType: string;
}

/**
 * Writes the body to a private partial file, refusing as soon as it passes `limit`, so a body without
 * Content-Length is never held in memory or on disk past the limit. Answers the partial file and its size.
 */
async function receive(
  folder: string,
  body: Readable,
  limit: number,
): Promise<{ path: string; size: number }> {
  const path = join(folder, `${randomToken(18)}${PARTIAL_SUFFIX}`);
  const file = await open(path, 'wx', 0o600);
  let size = 0;
  try {
    // The request stays open after a refusal so the 413 can still be answered on its connection.
    for await (const chunk of body.iterator({ destroyOnReturn: false }) as AsyncIterable<Buffer>) {
      size += chunk.length;
      if (size > limit) throw tooLarge(limit);
      await file.write(chunk);
    }
    await file.sync();
  } catch (error) {
    await file.close();
    await unlink(path);
    throw error;
  }
  await file.close();
  return { path, size };
}

/**
 * Stores an upload: the row and the file's move into place commit together, and `reconcileUploads` at
 * start removes whatever a crash between the two left behind. Answers the stored name.
 */
export async function storeUpload(
  db: Db,
  folder: string,
  body: Readable,
  limit: number,
  upload: NewUpload,
): Promise<string> {
  const received = await receive(folder, body, limit);
  if (received.size === 0) {
    await unlink(received.path);
    throw new ApiError(400, 'Пустой файл');
  }
  const name = randomToken(18);
  try {
    db.transaction(() => {
      insertUpload(db, {
        name,
        ownerId: upload.ownerId,
        contentType: upload.contentType,
        sizeBytes: received.size,
      });
      renameSync(received.path, join(folder, name));
    })();
  } catch (error) {
    await unlink(received.path).catch(() => undefined);
    throw error;
  }
  return name;
}

/** Drops partial files, files without a row and rows without a file: what an interrupted store leaves. */
export function reconcileUploads(db: Db, folder: string): void {
  const files = new Set(readdirSync(folder));
  const known = new Set(uploadNames(db));
  for (const file of files) {
    if (file.endsWith(PARTIAL_SUFFIX) || (STORED_NAME.test(file) && !known.has(file))) {
      unlinkSync(join(folder, file));
    }
  }
  forgetUploads(
    db,
    [...known].filter((name) => !files.has(name)),
  );
}
