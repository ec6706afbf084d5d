import type { Db } from '../db/database.js';
import { type StoredUpload, uploadByName } from './store.js';

const UPLOAD_PATH = /^\/uploads\/([A-Za-z0-9_-]{16,64})$/;

/** The stored file a link points at, when it is an upload of this service: a path, or a URL under `origin`. */
export function ownUpload(db: Db, url: string, origin: string): StoredUpload | undefined {
  let parsed: URL;
  let own: URL;
  try {
    own = new URL(origin);
    parsed = new URL(url, own);
  } catch {
    return undefined;
  }
  // Compared as parsed origins, so a default port written out ("http://host:80") still matches.
  if (parsed.origin !== own.origin || parsed.search !== '' || parsed.hash !== '') return undefined;
  const name = UPLOAD_PATH.exec(parsed.pathname)?.[1];
  if (name === undefined) return undefined;
  return uploadByName(db, name);
}
