import { Bell, BellOff } from 'lucide-react';
import { useState } from 'react';
import { useClientStore } from '../store';
import { ContextMenu } from '../ui';
import { MODE_LABELS, effectiveMode } from './notificationModes';
import { channelMuteEnd, muteLabel } from './mutes';
import { muteMenuFor, useNotificationSettingsStore } from './notificationSettings';

function useBellState(channelId: string): { label: string; crossed: boolean } {
  const channels = useClientStore((state) => state.channels);
  const tables = useNotificationSettingsStore();
  const end = channelMuteEnd(tables.mutes, channels, channelId, Date.now());
  if (end !== undefined) {
    return { label: `Канал заглушён ${muteLabel(end)} — нажмите, чтобы изменить`, crossed: true };
  }
  const mode = effectiveMode(tables, channels, channelId);
  return { label: `Уведомления канала: ${MODE_LABELS[mode]}`, crossed: mode === 'none' };
}

/** The chat header's bell: shows whether the channel is silenced and opens its mute menu. */
export function ChannelBellButton({ channelId }: { channelId: string }) {
  const { label, crossed } = useBellState(channelId);
  const [menuAt, setMenuAt] = useState<{ x: number; y: number } | null>(null);
  const Icon = crossed ? BellOff : Bell;
  return (
    <>
      <button
        type="button"
        className="icon-button channel-bell"
        title={label}
        aria-label={label}
        onClick={(event) => setMenuAt({ x: event.clientX, y: event.clientY })}
      >
        <Icon size={18} aria-hidden="true" />
      </button>
      {menuAt && (
        <ContextMenu
          {...menuAt}
          entries={muteMenuFor(channelId)}
          label="Заглушение канала"
          onClose={() => setMenuAt(null)}
        />
      )}
    </>
  );
}
