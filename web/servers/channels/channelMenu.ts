import type { Channel } from '../../core/api/records';
import type { ContextMenuEntry } from '../../core/ui/ContextMenu';
import { copyChannelId, markChannelRead } from './channelsController';
import { openChannelDialog } from './channelPanelStore';

/** The right-click menu of a channel that is not a category. */
export function channelMenuEntries(channel: Channel, isOwner: boolean): ContextMenuEntry[] {
  const ownerEntries: ContextMenuEntry[] = isOwner
    ? [
        { label: 'Изменить канал…', onSelect: () => openChannelDialog({ kind: 'settings', channel }) },
        { kind: 'separator' },
      ]
    : [];
  return [
    ...ownerEntries,
    { label: 'Отметить прочитанным', onSelect: () => markChannelRead(channel.id) },
    { kind: 'separator' },
    { label: 'Копировать ID канала', onSelect: () => copyChannelId(channel.id) },
  ];
}
