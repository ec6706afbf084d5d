import { create } from 'zustand';
import { sameId } from '../ids';
import { settings } from '../settings';
import { useClientStore } from '../store';

// Channels with messages the user has not opened yet, kept on this machine only. Entries are never
// pruned: a deleted channel's id stays in the list, unseen. The mention counts beside them are the
// service's; the client only zeroes one locally when the user marks its channel read.

export interface UnreadChannelsState {
  channelIds: string[];
  /** Writes storage first, so the list survives a reload. */
  setChannelIds(channelIds: string[]): void;
}

export const useUnreadChannelsStore = create<UnreadChannelsState>()((set) => ({
  channelIds: settings.unreadChannels.read(),
  setChannelIds: (channelIds) => {
    settings.unreadChannels.write(channelIds);
    set({ channelIds });
  },
}));

export const isUnread = (channelIds: readonly string[], channelId: string): boolean =>
  channelIds.some((id) => sameId(id, channelId));

export function addUnreadChannel(channelId: string): void {
  const { channelIds, setChannelIds } = useUnreadChannelsStore.getState();
  if (!isUnread(channelIds, channelId)) setChannelIds([...channelIds, channelId]);
}

/** What opening a channel does to the unread state: its mention count stays until the next reload. */
export function removeUnreadChannel(channelId: string): void {
  const { channelIds, setChannelIds } = useUnreadChannelsStore.getState();
  if (isUnread(channelIds, channelId)) setChannelIds(channelIds.filter((id) => !sameId(id, channelId)));
}

export function markChannelRead(channelId: string): void {
  const client = useClientStore.getState();
  if (client.mentionCounts.some((entry) => sameId(entry.channel_id, channelId) && entry.count !== 0)) {
    client.setMentionCounts(
      client.mentionCounts.map((entry) =>
        sameId(entry.channel_id, channelId) ? { ...entry, count: 0 } : entry,
      ),
    );
  }
  removeUnreadChannel(channelId);
}

export function markActiveChannelUnread(): void {
  const { activeChannelId } = useClientStore.getState();
  if (activeChannelId) addUnreadChannel(activeChannelId);
}
