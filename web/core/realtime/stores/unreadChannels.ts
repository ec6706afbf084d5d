import { create } from 'zustand';
import { settings } from '../../settings';
import { sameId } from '../../ids';

// Channels with messages the user has not opened yet, kept on this machine only.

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

export function addUnreadChannel(channelId: string): void {
  const { channelIds, setChannelIds } = useUnreadChannelsStore.getState();
  if (!channelIds.some((id) => sameId(id, channelId))) setChannelIds([...channelIds, channelId]);
}
