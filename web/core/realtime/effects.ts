// What a gateway frame may set off outside the lists it changes: sounds, desktop notifications, the
// new-message rule and the unread list. The gateway only calls the functions exported here; they
// are the notifications feature's own, and tests put their spies in place with
// `installRealtimeEffects`.
import type { Message } from '../api';
import {
  addUnreadChannel as addToUnreadList,
  notifyNewMessage as announceNewMessage,
  playSound as playNamedSound,
  showDesktopNotification as showNotification,
  type DesktopNotification,
} from '../notifications';
import type { SoundKey } from '../settings';

export type { DesktopNotification } from '../notifications';

export interface RealtimeEffects {
  playSound(key: SoundKey): void;
  showDesktopNotification(notification: DesktopNotification): void;
  /** The new-message rule: decides whether a message from another channel or user is announced. */
  notifyNewMessage(message: Message): void;
  addUnreadChannel(channelId: string): void;
}

const notificationEffects: RealtimeEffects = {
  playSound: playNamedSound,
  showDesktopNotification: (notification) => void showNotification(notification),
  notifyNewMessage: announceNewMessage,
  addUnreadChannel: addToUnreadList,
};

let installed: RealtimeEffects = notificationEffects;

/** Replaces some or all effects; answers the function that puts the previous ones back. */
export function installRealtimeEffects(effects: Partial<RealtimeEffects>): () => void {
  const previous = installed;
  installed = { ...installed, ...effects };
  return () => {
    installed = previous;
  };
}

export const playSound = (key: SoundKey): void => installed.playSound(key);
export const showDesktopNotification = (notification: DesktopNotification): void =>
  installed.showDesktopNotification(notification);
export const notifyNewMessage = (message: Message): void => installed.notifyNewMessage(message);
export const addUnreadChannel = (channelId: string): void => installed.addUnreadChannel(channelId);
