import type { Channel } from '../../core/api';
import { sameId } from '../../core/ids';
import { useClientStore } from '../../core/store';
import { useVoiceStore } from '../voiceStore';

/** The joined voice channel while it is in the loaded list; null in another server or out of voice. */
export function useJoinedChannel(): Channel | null {
  const joinedChannelId = useVoiceStore((state) => state.joinedChannelId);
  const channels = useClientStore((state) => state.channels);
  if (joinedChannelId === null) return null;
  return channels.find((channel) => sameId(channel.id, joinedChannelId)) ?? null;
}
