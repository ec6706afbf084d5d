import { Lock, Settings } from 'lucide-react';
import type { MouseEvent } from 'react';
import type { Channel } from '../../core/api';
import { ChannelIcon } from './ChannelIcon';
import { pressChannelRow } from './channelDrag';
import { slowModeShort } from './slowMode';
import { IconButton } from '../../core/ui';

const NAME_LIMIT = 24;

export interface ChannelRowFlags {
  active: boolean;
  unread: boolean;
  muted: boolean;
  collapsed: boolean;
  dragging: boolean;
  dropTarget: boolean;
  mentionCount: number;
  showSettings: boolean;
}

export interface ChannelRowProps {
  channel: Channel;
  flags: ChannelRowFlags;
  onClick(): void;
  onMenu(event: MouseEvent): void;
  onSettings(): void;
}

function shortName(name: string): string {
  return name.length > NAME_LIMIT ? `${name.slice(0, NAME_LIMIT)}…` : name;
}

function rowClass(channel: Channel, flags: ChannelRowFlags): string {
  const classes = ['channel-row'];
  if (channel.channel_type === 'category') classes.push('is-category');
  if (flags.active) classes.push('is-active');
  if (flags.unread) classes.push('is-unread');
  if (flags.dragging) classes.push('is-dragging');
  if (flags.dropTarget) classes.push('is-drop-target');
  if (flags.muted) classes.push('is-muted');
  return classes.join(' ');
}

function Marks({ channel, flags }: { channel: Channel; flags: ChannelRowFlags }) {
  return (
    <>
      {flags.mentionCount > 0 ? (
        <b className="channel-mentions">{flags.mentionCount}</b>
      ) : (
        flags.unread && (
          <span className="channel-unread-marker" aria-label="Непрочитано" title="Непрочитано" />
        )
      )}
      {channel.slowmode_seconds > 0 && (
        <em className="channel-slowmode">{slowModeShort(channel.slowmode_seconds)}</em>
      )}
      {(channel.allowed_role_ids ?? []).length > 0 && (
        <Lock className="channel-lock" size={12} aria-label="Приватный" />
      )}
      {channel.is_nsfw && <span className="channel-nsfw">18+</span>}
    </>
  );
}

export function ChannelRow({ channel, flags, onClick, onMenu, onSettings }: ChannelRowProps) {
  return (
    <div
      className={rowClass(channel, flags)}
      data-channel-id={channel.id}
      onMouseDown={(event) => pressChannelRow(event, channel.id)}
      onContextMenu={onMenu}
    >
      <button type="button" className="channel-button" title={channel.name} onClick={onClick}>
        <ChannelIcon type={channel.channel_type} collapsed={flags.collapsed} />
        <span className="channel-name">{shortName(channel.name)}</span>
        <Marks channel={channel} flags={flags} />
      </button>
      {flags.showSettings && (
        <span className="channel-actions">
          <IconButton
            label="Настройки канала"
            icon={<Settings size={14} aria-hidden="true" />}
            onClick={onSettings}
          />
        </span>
      )}
    </div>
  );
}
