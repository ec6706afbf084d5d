import { settings } from './keys';
import { parseSession } from './records';
import { readStored, writeStored } from './storage';
import type { Session } from './types';

/**
 * Finds the session of an earlier run: local storage first, then session storage, whose record is
 * moved over so that only local storage holds it afterwards. Unreadable text is left where it is, and
 * the session-storage copy stays when local storage refuses the write, so the session is never lost.
 */
export function restoreSession(): Session | null {
  const key = settings.session.key;
  const session = parseSession(readStored(key, 'local') ?? readStored(key, 'session'));
  if (session === null) return null;
  if (settings.session.write(session)) writeStored(key, null, 'session');
  return session;
}
