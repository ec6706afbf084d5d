import type { Channel } from '../../core/api';
import {
  headerNotificationEntries,
  markChannelRead,
  markActiveChannelUnread,
} from '../../core/notifications';
import { useLayoutSettings } from '../../core/shell';
import { useShellStore } from '../../core/shell';
import type { ContextMenuEntry } from '../../core/ui';
import { openBookmarks } from '../bookmarks';
import { CHAT_ZOOM_STEP, zoomChat } from '../channelState';
import { exportChannel } from './headerActions';
import { openHeaderDialog } from './headerStore';

const SEPARATOR: ContextMenuEntry = { kind: 'separator' };

/** The header menu ("Ещё") for the active channel, read at the moment it opens. */
export function headerMenuEntries(channel: Channel, openServerMuteMenu: () => void): ContextMenuEntry[] {
  const { focusMode, setFocusMode } = useLayoutSettings.getState();
  return [
    ...headerNotificationEntries(channel.id, channel.server_id || null, openServerMuteMenu),
    {
      label: 'Быстрый переход (Ctrl+K)',
      onSelect: () => useShellStore.getState().setQuickSwitcherOpen(true),
    },
    { label: 'Входящие', onSelect: () => openHeaderDialog('inbox') },
    { label: focusMode ? 'Показать панели' : 'Режим фокуса', onSelect: () => setFocusMode(!focusMode) },
    SEPARATOR,
    { label: 'Закладки', onSelect: openBookmarks },
    { label: 'Перейти к дате…', onSelect: () => openHeaderDialog('jumpToDate') },
    { label: 'Экспорт канала', onSelect: () => exportChannel(channel) },
    { label: 'Отметить прочитанным', onSelect: () => markChannelRead(channel.id) },
    { label: 'Отметить непрочитанным', onSelect: markActiveChannelUnread },
    SEPARATOR,
    { label: 'Уменьшить чат', onSelect: () => zoomChat(-CHAT_ZOOM_STEP) },
    { label: 'Увеличить чат', onSelect: () => zoomChat(CHAT_ZOOM_STEP) },
    SEPARATOR,
    { label: 'Горячие клавиши (Ctrl+/)', onSelect: () => useShellStore.getState().setShortcutsOpen(true) },
  ];
}
