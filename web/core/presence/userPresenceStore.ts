import type { PresenceStatus } from '../settings';
import { createAccountStore } from '../accountScope';

// What the gateway reports about other users. The presence table (user id → status; a missing user
// is offline) is filled by the friends load and read by the friends list; the activity table is
// read by the member list.

export interface ActivityEntry {
  activityName: string | null;
  streaming: boolean;
  status: PresenceStatus | null;
}

export interface PresenceState {
  presence: Record<string, PresenceStatus>;
  activities: Record<string, ActivityEntry>;
  setPresence(presence: Record<string, PresenceStatus>): void;
  setActivities(activities: Record<string, ActivityEntry>): void;
}

export const usePresenceStore = createAccountStore<PresenceState>('presence', (set) => ({
  presence: {},
  activities: {},
  setPresence: (presence) => set({ presence }),
  setActivities: (activities) => set({ activities }),
}));

function withoutUser<T>(table: Record<string, T>, userId: string): Record<string, T> {
  const { [userId]: _removed, ...rest } = table;
  return rest;
}

/** "offline" removes the user; any other status is stored. */
export function storePresenceStatus(userId: string, status: PresenceStatus): void {
  const { presence, setPresence } = usePresenceStore.getState();
  setPresence(status === 'offline' ? withoutUser(presence, userId) : { ...presence, [userId]: status });
}

/** Coming online never overrides a status the table already holds ("dnd" and "idle" stay). */
export function markOnline(userId: string, online: boolean): void {
  const { presence, setPresence } = usePresenceStore.getState();
  if (!online) setPresence(withoutUser(presence, userId));
  else if (!(userId in presence)) setPresence({ ...presence, [userId]: 'online' });
}

export function updateActivity(
  userId: string,
  activityName: string | null,
  streaming: boolean,
  status: PresenceStatus | undefined,
): void {
  const { activities, setActivities } = usePresenceStore.getState();
  const previousStatus = activities[userId]?.status ?? null;
  const entry: ActivityEntry = { activityName, streaming, status: status ?? previousStatus };
  setActivities({ ...activities, [userId]: entry });
  if (status !== undefined) storePresenceStatus(userId, status);
}
