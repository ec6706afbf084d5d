import type { Channel } from '../../core/api/records';

/** Muted when the channel or its server has a mute that has no end (0) or has not ended yet. */
export function isChannelMuted(
  mutes: Record<string, number>,
  channel: Pick<Channel, 'id' | 'server_id'>,
  now: number,
): boolean {
  const active = (id: string) => {
    const end = mutes[id];
    return end !== undefined && (end === 0 || end > now);
  };
  return active(channel.id) || active(channel.server_id);
}
