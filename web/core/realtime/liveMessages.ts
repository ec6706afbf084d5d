import type { Message } from '../api';
import type { MessageOp } from './frames';
import { sameId } from '../ids';
import { liveChangeLog, type LiveTracking } from './liveChanges';

export interface LiveChange {
  op: MessageOp;
  message: Message;
}

export type LiveMessageTracking = LiveTracking<Message[]>;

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

const messageLog = liveChangeLog((change: LiveChange) => change.message.channel_id, applyMessageChange);

/** Call when a channel's message load starts. */
export const trackLiveMessages = (channelId: string): LiveMessageTracking => messageLog.track(channelId);

export const recordLiveChange = (change: LiveChange): void => messageLog.record(change);
