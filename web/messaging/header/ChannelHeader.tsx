import '../../assets/styles/channel-header.css';
import { Ellipsis, PenLine, Pin, Search } from 'lucide-react';
import { useState, type ComponentType } from 'react';
import type { Channel } from '../../core/api';
import { sameId } from '../../core/ids';
import { ChannelBellButton, muteMenuFor } from '../../core/notifications';
import { ConnectionDot, useActiveChannelPins } from '../../core/realtime';
import { useClientStore } from '../../core/store';
import { ContextMenu } from '../../core/ui';
import { IconButton } from '../../core/ui';
import { ChannelIcon } from '../../servers/channels';
import { togglePinsPanel } from '../pins';
import { carriesTopic, headerName, NO_CHANNEL_NAME, slowModeLabel } from './headerLabels';
import { headerMenuEntries } from './headerMenu';
import { openHeaderDialog } from './headerStore';

/** What the composition root puts in the header for voice channels. */
export type VoiceJoinSlot = ComponentType<{ channel: Channel }>;

type MenuState = { kind: 'header' | 'serverMute'; x: number; y: number } | null;

function useIsServerOwner(serverId: string): boolean {
  return useClientStore((state) => {
    const server = state.servers.find((candidate) => sameId(candidate.id, serverId));
    return server !== undefined && state.user !== null && sameId(server.owner_id, state.user.id);
  });
}

function PinsButton() {
  const count = useActiveChannelPins().length;
  return (
    <button
      type="button"
      className="icon-button header-pins"
      title="Закрепленные сообщения"
      aria-label="Закрепленные сообщения"
      onClick={togglePinsPanel}
    >
      <Pin size={18} aria-hidden />
      {count > 0 && <span className="header-count">{count}</span>}
    </button>
  );
}

function HeaderTools({ channel }: { channel: Channel }) {
  const owner = useIsServerOwner(channel.server_id);
  const [menu, setMenu] = useState<MenuState>(null);
  const topicLabel = channel.topic ? 'Изменить тему канала' : 'Добавить тему канала';
  const closeMenu = () => setMenu(null);
  return (
    <div className="channel-header-tools">
      {owner && carriesTopic(channel.channel_type) && (
        <IconButton
          label={topicLabel}
          icon={<PenLine size={18} aria-hidden />}
          onClick={() => openHeaderDialog('topic')}
        />
      )}
      <PinsButton />
      <ChannelBellButton channelId={channel.id} />
      <IconButton
        label="Поиск по сообщениям"
        icon={<Search size={18} aria-hidden />}
        onClick={() => openHeaderDialog('search')}
      />
      <button
        type="button"
        className="icon-button"
        title="Ещё"
        aria-label="Ещё"
        onClick={(event) => setMenu({ kind: 'header', x: event.clientX, y: event.clientY })}
      >
        <Ellipsis size={18} aria-hidden />
      </button>
      {menu?.kind === 'header' && (
        <ContextMenu
          x={menu.x}
          y={menu.y}
          label="Меню канала"
          entries={headerMenuEntries(channel, () => setMenu({ ...menu, kind: 'serverMute' }))}
          onClose={closeMenu}
        />
      )}
      {menu?.kind === 'serverMute' && (
        <ContextMenu
          x={menu.x}
          y={menu.y}
          label="Заглушение сервера"
          entries={muteMenuFor(channel.server_id)}
          onClose={closeMenu}
        />
      )}
    </div>
  );
}

/** The active channel's name, connection state, pills and tools, above the list. */
export function ChannelHeader({
  channel,
  VoiceJoin,
}: {
  channel: Channel | null;
  VoiceJoin?: VoiceJoinSlot;
}) {
  return (
    <header className="channel-header">
      {channel && <ChannelIcon type={channel.channel_type} />}
      <h1 className="channel-header-name" title={channel?.name}>
        {channel ? headerName(channel.name) : NO_CHANNEL_NAME}
      </h1>
      <ConnectionDot />
      {channel && channel.slowmode_seconds > 0 && (
        <span className="header-pill" title="Медленный режим">
          {slowModeLabel(channel.slowmode_seconds)}
        </span>
      )}
      {channel?.is_nsfw && <span className="header-pill is-nsfw">18+</span>}
      {channel && VoiceJoin && <VoiceJoin channel={channel} />}
      {channel && <HeaderTools channel={channel} />}
    </header>
  );
}
