// What a gateway frame may set off outside the lists it changes: sounds, desktop notifications, the
// new-message rule and the unread list. The gateway only calls the functions exported here. The
// notifications feature completes them by passing its own implementations to
// `installRealtimeEffects` at start-up; until then the defaults below play the built-in sound,
// show a plain desktop notification when permission was already granted, keep the unread list,
// and leave the new-message rule to that feature (it does nothing here).
import type { Message } from '../api/records';
import { isInsideHost, isNotificationPermissionGranted, sendNotification } from '../host/HostBridge';
import { settings, type SoundKey } from '../settings';
import { addUnreadChannel as addToUnreadList } from './stores/unreadChannels';

export interface DesktopNotification {
  title: string;
  body: string;
  /** A newer notification with the same tag replaces the older one (browser only). */
  tag: string;
  onClick(): void;
}

export interface RealtimeEffects {
  playSound(key: SoundKey): void;
  showDesktopNotification(notification: DesktopNotification): void;
  /** The new-message rule: decides whether a message from another channel or user is announced. */
  notifyNewMessage(message: Message): void;
  addUnreadChannel(channelId: string): void;
}

function playBuiltInSound(key: SoundKey): void {
  const volume = settings.soundVolume.read();
  if (!settings.soundEvents.read()[key] || volume === 0 || typeof Audio === 'undefined') return;
  const audio = new Audio(`/sounds/${key}.wav`);
  audio.volume = volume;
  audio.play().catch(() => undefined);
}

async function showPermittedNotification(notification: DesktopNotification): Promise<void> {
  if (isInsideHost()) {
    if (await isNotificationPermissionGranted()) {
      await sendNotification({ title: notification.title, body: notification.body });
    }
    return;
  }
  if (typeof Notification === 'undefined' || Notification.permission !== 'granted') return;
  const shown = new Notification(notification.title, { body: notification.body, tag: notification.tag });
  shown.onclick = () => {
    window.focus();
    notification.onClick();
    shown.close();
  };
}

const defaultEffects: RealtimeEffects = {
  playSound: playBuiltInSound,
  showDesktopNotification: (notification) => {
    showPermittedNotification(notification).catch(() => undefined);
  },
  notifyNewMessage: () => undefined,
  addUnreadChannel: addToUnreadList,
};

let installed: RealtimeEffects = defaultEffects;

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
