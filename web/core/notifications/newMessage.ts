import type { Message } from '../api';
import { useClientStore } from '../store';
import { showDesktopNotification } from './desktopNotification';
import { announceMessage } from './newMessageRule';
import { useNotificationSettingsStore } from './notificationSettings';
import { playSound } from './soundPlayer';
import { removeUnreadChannel } from './unreadChannels';

const NO_ROLES = (): readonly string[] => [];
let ownRoleIdsSource = NO_ROLES;

/** The roles the user holds in the active server come from the servers feature's member list;
 * answers the function that takes the source away again. */
export function provideOwnRoleIds(source: () => readonly string[]): () => void {
  ownRoleIdsSource = source;
  return () => {
    ownRoleIdsSource = NO_ROLES;
  };
}

function openFromNotification(channelId: string): void {
  useClientStore.getState().setActiveChannelId(channelId);
  removeUnreadChannel(channelId);
}

/** Sound and desktop notification for a message from the gateway, judged on the state of this moment. */
export function notifyNewMessage(message: Message): void {
  const client = useClientStore.getState();
  const notificationSettings = useNotificationSettingsStore.getState();
  const announcement = announceMessage(message, {
    ...notificationSettings,
    mention: {
      userId: client.user?.id ?? null,
      username: client.user?.username ?? null,
      ownRoleIds: ownRoleIdsSource(),
      suppressMassMentions: notificationSettings.suppressMassMentions,
    },
    presenceStatus: client.presenceStatus,
    channels: client.channels,
    now: Date.now(),
  });
  if (!announcement) return;
  playSound(announcement.sound);
  void showDesktopNotification({
    title: announcement.title,
    body: announcement.body,
    tag: announcement.tag,
    onClick: () => openFromNotification(announcement.channelId),
  });
}
