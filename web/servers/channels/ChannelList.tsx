import { Fragment, useState, type ComponentType } from 'react';
import type { Channel } from '../../core/api';
import {
  isChannelMuted,
  muteMenuFor,
  useNotificationSettingsStore,
  useUnreadChannelsStore,
} from '../../core/notifications';
import { useClientStore } from '../../core/store';
import { ContextMenu, type ContextMenuEntry } from '../../core/ui';
import { useIsActiveServerOwner } from '../permissions';
import { sameId } from '../../core/ids';
import { channelMenuEntries } from './channelMenu';
import { openChannelDialog, useChannelPanelStore } from './channelPanelStore';
import { toggleCategory } from './channelsController';
import { ChannelRow, type ChannelRowFlags } from './ChannelRow';
import { takeSwallowedClick } from './channelDrag';
import { listedChannels } from './listedChannels';
import { openChannel } from './openChannel';

interface OpenMenu {
  x: number;
  y: number;
  entries: ContextMenuEntry[];
}

function useRowFlags(isOwner: boolean): (channel: Channel) => ChannelRowFlags {
  const activeChannelId = useClientStore((state) => state.activeChannelId);
  const mentionCounts = useClientStore((state) => state.mentionCounts);
  const unreadIds = useUnreadChannelsStore((state) => state.channelIds);
  const { collapsedCategoryIds, draggingId, dropTargetId } = useChannelPanelStore();
  const channels = useClientStore((state) => state.channels);
  const mutes = useNotificationSettingsStore((state) => state.mutes);
  const now = Date.now();
  return (channel) => ({
    active: activeChannelId !== null && sameId(channel.id, activeChannelId),
    unread: unreadIds.some((id) => sameId(id, channel.id)),
    muted: isChannelMuted(mutes, channels, channel.id, now),
    collapsed: collapsedCategoryIds.some((id) => sameId(id, channel.id)),
    dragging: draggingId === channel.id,
    dropTarget: dropTargetId === channel.id,
    mentionCount: mentionCounts.find((entry) => sameId(entry.channel_id, channel.id))?.count ?? 0,
    showSettings: isOwner,
  });
}

export interface ChannelListProps {
  /** Drawn under each voice channel's row; another feature fills it (the people in the room). */
  belowVoiceChannel?: ComponentType<{ channel: Channel }>;
}

export function ChannelList({ belowVoiceChannel: BelowVoiceChannel }: ChannelListProps) {
  const channels = useClientStore((state) => state.channels);
  const activeChannelId = useClientStore((state) => state.activeChannelId);
  const collapsedCategoryIds = useChannelPanelStore((state) => state.collapsedCategoryIds);
  const isOwner = useIsActiveServerOwner();
  const flagsOf = useRowFlags(isOwner);
  const [menu, setMenu] = useState<OpenMenu | null>(null);
  const listed = listedChannels(channels, { isOwner, collapsedCategoryIds, activeChannelId });

  function click(channel: Channel) {
    if (takeSwallowedClick()) return;
    if (channel.channel_type === 'category') toggleCategory(channel.id);
    else openChannel(channel);
  }

  return (
    <nav className="channel-list" aria-label="Каналы">
      {listed.map((channel) => (
        <Fragment key={channel.id}>
          <ChannelRow
            channel={channel}
            flags={flagsOf(channel)}
            onClick={() => click(channel)}
            onSettings={() => openChannelDialog({ kind: 'settings', channel })}
            onMenu={(event) => {
              if (channel.channel_type === 'category') return;
              event.preventDefault();
              const at = { x: event.clientX, y: event.clientY };
              const mute = {
                muted: flagsOf(channel).muted,
                openMenu: () => setMenu({ ...at, entries: muteMenuFor(channel.id) }),
              };
              setMenu({ ...at, entries: channelMenuEntries(channel, isOwner, mute) });
            }}
          />
          {BelowVoiceChannel && channel.channel_type === 'voice' && <BelowVoiceChannel channel={channel} />}
        </Fragment>
      ))}
      {menu && <ContextMenu {...menu} label="Меню канала" onClose={() => setMenu(null)} />}
    </nav>
  );
}
