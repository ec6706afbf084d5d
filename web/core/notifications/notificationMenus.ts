import type { ContextMenuEntry } from '../ui';
import { MODE_LABELS } from './notificationModes';
import {
  channelMode,
  cycleChannelOverride,
  cycleServerOverride,
  serverModeOf,
  unmute,
  useNotificationSettingsStore,
} from './notificationSettings';
import { isMuted } from './mutes';

/** The notification entries at the top of the chat header's menu, for the active channel and server. */
export function headerNotificationEntries(
  channelId: string,
  serverId: string | null,
  openServerMuteMenu: () => void,
): ContextMenuEntry[] {
  const entries: ContextMenuEntry[] = [
    {
      label: `Уведомления канала: ${MODE_LABELS[channelMode(channelId)]}`,
      onSelect: () => cycleChannelOverride(channelId),
    },
  ];
  if (!serverId) return entries;
  const serverMuted = isMuted(useNotificationSettingsStore.getState().mutes, serverId, Date.now());
  return [
    ...entries,
    {
      label: `Уведомления сервера: ${MODE_LABELS[serverModeOf(serverId)]}`,
      onSelect: () => cycleServerOverride(serverId),
    },
    serverMuted
      ? { label: 'Снять заглушение сервера', onSelect: () => unmute(serverId) }
      : { label: 'Заглушить сервер…', onSelect: openServerMuteMenu },
  ];
}
