// Notifications, sounds and unread state.
//
// - `playSound` is the one sound player (voice, screen sharing and the gateway use it); the client
//   bootstrap hands its replacements to `applySoundOverrides`.
// - The gateway calls `notifyNewMessage`, `showDesktopNotification` and `addUnreadChannel`.
// - Views read `useNotificationSettingsStore`, `useUnreadChannelsStore` and `useSoundSettingsStore`
//   and call the operations below; the settings overlay places `SoundSettings` and
//   `NotificationModeCard`.
// - The application root calls `startNotifications()` once.
export { SOUND_LABELS } from './soundLabels';
export { playSound, applySoundOverrides, soundSource } from './soundPlayer';
export { useSoundSettingsStore, setSoundEnabled, setSoundVolume } from './soundSettings';
export { ensureNotificationPermission } from './notificationPermission';
export { showDesktopNotification, type DesktopNotification } from './desktopNotification';
export { notifyNewMessage, provideOwnRoleIds } from './newMessage';
export { isMention } from './mentions';
export { MODE_LABELS } from './notificationModes';
export { isChannelMuted, isMuted, muteLabel } from './mutes';
export {
  useNotificationSettingsStore,
  setGlobalMode,
  setSuppressMassMentions,
  channelMode,
  serverModeOf,
  cycleServerOverride,
  cycleChannelOverride,
  mute,
  unmute,
  muteMenuFor,
} from './notificationSettings';
export {
  useUnreadChannelsStore,
  addUnreadChannel,
  removeUnreadChannel,
  markChannelRead,
  markActiveChannelUnread,
} from './unreadChannels';
export { startNotifications } from './startNotifications';
export { titleWithMentions } from './windowTitle';
export { SoundSettings } from './SoundSettings';
export { NotificationModeCard } from './NotificationModeCard';
export { headerNotificationEntries } from './notificationMenus';
export { ChannelBellButton } from './ChannelBellButton';
