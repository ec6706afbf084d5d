import { sameId } from '../ids';
import { createAccountStore } from '../accountScope';

// `TypingTable`: channel id → user id → who is typing and until when.

export const TYPING_TTL_MS = 8000;
export const TYPING_SWEEP_INTERVAL_MS = 1000;

export interface TypingEntry {
  username: string;
  expiresAt: number;
}

export type TypingTable = Record<string, Record<string, TypingEntry>>;

export interface TypingState {
  table: TypingTable;
  setTable(table: TypingTable): void;
}

export const useTypingStore = createAccountStore<TypingState>('typing', (set) => ({
  table: {},
  setTable: (table) => set({ table }),
}));

/** Ids are kept in lower case, as the service compares them, so one person in one channel is one entry. */
export function recordTyping(channelId: string, userId: string, username: string, now: number): void {
  const { table, setTable } = useTypingStore.getState();
  const channelKey = channelId.toLowerCase();
  const entry: TypingEntry = { username, expiresAt: now + TYPING_TTL_MS };
  setTable({ ...table, [channelKey]: { ...table[channelKey], [userId.toLowerCase()]: entry } });
}

/** The table without expired entries and emptied channels, or the same table when nothing expired. */
export function withoutExpired(table: TypingTable, now: number): TypingTable {
  let dropped = false;
  const kept: TypingTable = {};
  for (const [channelId, users] of Object.entries(table)) {
    const live = Object.entries(users).filter(([, entry]) => entry.expiresAt > now);
    if (live.length !== Object.keys(users).length) dropped = true;
    if (live.length > 0) kept[channelId] = Object.fromEntries(live);
  }
  return dropped ? kept : table;
}

/** Drops expired entries once a second; the table is replaced only when something was dropped, so
 * views reading it do not redraw every second. Answers the stopper. */
export function startTypingSweep(): () => void {
  const timer = setInterval(() => {
    const { table, setTable } = useTypingStore.getState();
    const swept = withoutExpired(table, Date.now());
    if (swept !== table) setTable(swept);
  }, TYPING_SWEEP_INTERVAL_MS);
  return () => clearInterval(timer);
}

/** Who is typing in a channel now, in table order, leaving out the signed-in user. */
export function typingUsers(table: TypingTable, channelId: string, ownUserId: string | null, now: number) {
  return Object.entries(table[channelId.toLowerCase()] ?? {})
    .filter(([userId, entry]) => entry.expiresAt > now && !sameId(userId, ownUserId))
    .map(([userId, entry]) => ({ userId, username: entry.username }));
}
