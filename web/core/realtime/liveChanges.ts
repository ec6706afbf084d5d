// Changes to a channel's state (its messages, its pins, its reactions) that arrive while that state
// is loading. The load's answer replaces the state, so every change applied meanwhile is replayed
// onto that answer; nothing that arrived live, or that this client's own calls answered, is lost.
import { sameId } from '../ids';

export interface LiveTracking<T> {
  /** The loaded state with the changes that arrived during the load applied; stops tracking. */
  merge(loaded: T): T;
  /** Stops tracking without a result, for a load that failed or was dropped. */
  cancel(): void;
}

export interface LiveChangeLog<Change, T> {
  /** Call when a load of the channel's state starts. */
  track(channelId: string): LiveTracking<T>;
  /** Keeps the change for every load of its channel on its way. */
  record(change: Change): void;
}

export function liveChangeLog<Change, T>(
  channelOf: (change: Change) => string,
  apply: (state: T, change: Change) => T,
): LiveChangeLog<Change, T> {
  const trackers = new Set<{ channelId: string; changes: Change[] }>();
  return {
    track(channelId) {
      const tracker = { channelId, changes: [] as Change[] };
      trackers.add(tracker);
      return {
        merge(loaded) {
          trackers.delete(tracker);
          return tracker.changes.reduce(apply, loaded);
        },
        cancel: () => trackers.delete(tracker),
      };
    },
    record(change) {
      for (const tracker of trackers) {
        if (sameId(tracker.channelId, channelOf(change))) tracker.changes.push(change);
      }
    },
  };
}

/** Whether a change of `channelId` may be shown in a list whose first entry belongs to `shownChannelId`.
 * Right after a channel switch the list still holds the previous channel's entries; the change then
 * waits for the new channel's load instead of showing among them. An empty list belongs to no one. */
export function showsChannel(shownChannelId: string | undefined, channelId: string): boolean {
  return shownChannelId === undefined || sameId(shownChannelId, channelId);
}
