// Every request asks again whom its token belongs to and what the caller may do in the channel, and
// every message asks who reads its channel; the answers change only when a few tables are written.
// They are kept per connection and dropped whenever one of those tables is written: by this
// connection (temporary triggers call back into the process, inside the writing statement) or by
// another one (SQLite moves `data_version` when another connection commits). A revoked session or a
// withdrawn permission therefore holds for the very next request.
import type { Db } from './database.js';

const WATCHED_TABLES = {
  sessions: ['auth_sessions', 'access_tokens'],
  access: ['servers', 'members', 'roles', 'member_roles', 'channels', 'channel_roles'],
} as const;

export type KeptGroup = keyof typeof WATCHED_TABLES;

// Keys come from requests (tokens, channel ids); the maps start over rather than grow without end.
const MAX_ENTRIES_PER_GROUP = 20_000;

const STALE_FUNCTION = 'kept_reads_stale';

interface KeptState {
  groups: Map<KeptGroup, Map<string, unknown>>;
  dataVersion: () => number;
  lastDataVersion: number;
}

const states = new WeakMap<Db, KeptState>();

function install(db: Db): KeptState {
  const groups = new Map<KeptGroup, Map<string, unknown>>();
  db.function(STALE_FUNCTION, { varargs: false }, (group: unknown) => {
    groups.get(group as KeptGroup)?.clear();
    return null;
  });
  for (const [group, tables] of Object.entries(WATCHED_TABLES)) {
    groups.set(group as KeptGroup, new Map());
    for (const table of tables) {
      for (const event of ['INSERT', 'UPDATE', 'DELETE']) {
        // Temporary: only this connection has the function the trigger calls.
        db.exec(
          `CREATE TEMP TRIGGER IF NOT EXISTS kept_${table}_${event.toLowerCase()} AFTER ${event} ON main.${table}
           BEGIN SELECT ${STALE_FUNCTION}('${group}'); END`,
        );
      }
    }
  }
  const dataVersion = db.prepare('PRAGMA main.data_version').pluck();
  const read = () => dataVersion.get() as number;
  return { groups, dataVersion: read, lastDataVersion: read() };
}

/**
 * `read()`'s answer, kept until a table of `group` is written. Inside a transaction the database is
 * asked directly: what it sees there may still be rolled back. Missing answers are not kept.
 */
export function keptRead<T>(db: Db, group: KeptGroup, key: string, read: () => T | undefined): T | undefined {
  if (db.inTransaction) return read();
  let state = states.get(db);
  if (state === undefined) {
    state = install(db);
    states.set(db, state);
  }
  const version = state.dataVersion();
  if (version !== state.lastDataVersion) {
    state.lastDataVersion = version;
    state.groups.forEach((entries) => entries.clear());
  }
  const entries = state.groups.get(group)!;
  if (entries.has(key)) return entries.get(key) as T;
  const value = read();
  if (value === undefined) return undefined;
  if (entries.size >= MAX_ENTRIES_PER_GROUP) entries.clear();
  entries.set(key, value);
  return value;
}
