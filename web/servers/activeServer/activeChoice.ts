import { sameId } from '../../core/ids';

// Which channel becomes active after a server's channels arrive.

export interface ChannelKind {
  id: string;
  channel_type: string;
}

export function chooseActiveChannel(
  channels: readonly ChannelKind[],
  currentId: string | null,
): string | null {
  const kept = channels.find(
    (channel) => sameId(channel.id, currentId) && channel.channel_type !== 'category',
  );
  if (kept) return kept.id;
  const text = channels.find((channel) => channel.channel_type === 'text');
  if (text) return text.id;
  return channels.find((channel) => channel.channel_type !== 'category')?.id ?? null;
}
