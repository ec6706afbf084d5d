import type { Channel } from '../../core/api';
import { markChannelRead } from '../../core/notifications';
import type { ContextMenuEntry } from '../../core/ui';
import { copyChannelId } from './channelsController';
import { openChannelDialog } from './channelPanelStore';

/** The right-click menu of a channel that is not a category; `muted` covers the channel's server too. */
export function channelMenuEntries(
  channel: Channel,
  isOwner: boolean,
  mute: { muted: boolean; openMenu(): void },
): ContextMenuEntry[] {
  const ownerEntries: ContextMenuEntry[] = isOwner
    ? [
        { label: 'Изменить канал…', onSelect: () => openChannelDialog({ kind: 'settings', channel }) },
        { kind: 'separator' },
      ]
    : [];
  return [
    ...ownerEntries,
    { label: 'Отметить прочитанным', onSelect: () => markChannelRead(channel.id) },
    { label: mute.muted ? 'Настроить заглушение' : 'Заглушить канал…', onSelect: mute.openMenu },
    { kind: 'separator' },
    { label: 'Копировать ID канала', onSelect: () => copyChannelId(channel.id) },
  ];
}
