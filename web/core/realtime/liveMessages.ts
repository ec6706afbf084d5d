// Message frames for a channel whose list is still loading. The load's answer replaces the list, so
// every frame applied meanwhile is replayed onto that answer; nothing that arrived live is lost.
import type { Message } from '../api/records';
import type { MessageOp } from './frames';
import { sameId } from '../ids';

export interface LiveChange {
  op: MessageOp;
  message: Message;
}

interface Tracker {
  channelId: string;
  changes: LiveChange[];
}

export interface LiveMessageTracking {
  /** The loaded list (oldest first) with the frames that arrived during the load applied; stops tracking. */
  merge(loaded: Message[]): Message[];
  /** Stops tracking without a list, for a load that failed or was dropped. */
  cancel(): void;
}

const trackers = new Set<Tracker>();

/** One frame applied to a list: appended once, replaced or removed by id. */
export function applyMessageChange(messages: Message[], { op, message }: LiveChange): Message[] {
  const held = messages.some((existing) => sameId(existing.id, message.id));
  switch (op) {
    case 'message.create':
      return held ? messages : [...messages, message];
    case 'message.update':
      return held
        ? messages.map((existing) => (sameId(existing.id, message.id) ? message : existing))
        : messages;
    case 'message.delete':
      return held ? messages.filter((existing) => !sameId(existing.id, message.id)) : messages;
  }
}

/** Call when a channel's message load starts. */
export function trackLiveMessages(channelId: string): LiveMessageTracking {
  const tracker: Tracker = { channelId, changes: [] };
  trackers.add(tracker);
  return {
    merge(loaded) {
      trackers.delete(tracker);
      return tracker.changes.reduce(applyMessageChange, loaded);
    },
    cancel: () => trackers.delete(tracker),
  };
}

export function recordLiveChange(change: LiveChange): void {
  for (const tracker of trackers) {
    if (sameId(tracker.channelId, change.message.channel_id)) tracker.changes.push(change);
  }
}
