// A message's reaction list as this client's own reaction answers it. The channel load replaces the
// whole map once every reaction request has answered; an answer that comes in the meantime is
// replayed onto that map, and one for a channel no longer open leaves the map alone.
import type { ReactionSummary } from '../../core/api';
import { sameId } from '../../core/ids';
import { liveChangeLog, type LiveTracking } from '../../core/realtime';
import { useClientStore } from '../../core/store';
import { setMessageReactions } from '../channelState';

export type ReactionsByMessage = Record<string, ReactionSummary[]>;

export interface ReactionChange {
  channelId: string;
  messageId: string;
  reactions: ReactionSummary[];
}

const reactionLog = liveChangeLog(
  (change: ReactionChange) => change.channelId,
  (byMessage: ReactionsByMessage, change): ReactionsByMessage => ({
    ...byMessage,
    [change.messageId]: change.reactions,
  }),
);

/** Call when a channel's reactions load starts. */
export const trackReactionChanges = (channelId: string): LiveTracking<ReactionsByMessage> =>
  reactionLog.track(channelId);

export function applyReactionChange(change: ReactionChange): void {
  reactionLog.record(change);
  if (sameId(change.channelId, useClientStore.getState().activeChannelId)) {
    setMessageReactions(change.messageId, change.reactions);
  }
}
