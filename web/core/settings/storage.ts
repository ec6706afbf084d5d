// Storage can be switched off or full in the webview; a blocked read is a missing value and a blocked
// write leaves the value in memory for this run only, so no caller ever sees an exception from here.

export type StorageArea = 'local' | 'session';

function area(which: StorageArea): Storage | null {
  try {
    return which === 'local' ? window.localStorage : window.sessionStorage;
  } catch {
    return null;
  }
}

export function readStored(key: string, which: StorageArea = 'local'): string | null {
  try {
    return area(which)?.getItem(key) ?? null;
  } catch {
    return null;
  }
}

/** Writes the text under the key, or removes the key when the text is null; false when storage refused. */
export function writeStored(key: string, text: string | null, which: StorageArea = 'local'): boolean {
  try {
    const storage = area(which);
    if (storage === null) return false;
    if (text === null) storage.removeItem(key);
    else storage.setItem(key, text);
    return true;
  } catch {
    // A full or blocked storage keeps nothing; the caller's in-memory state stays authoritative.
    return false;
  }
}
