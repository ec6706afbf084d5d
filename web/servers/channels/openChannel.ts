import type { Channel } from '../../core/api/records';
import { useUnreadChannelsStore } from '../../core/realtime/stores/unreadChannels';
import { clearBannerForChannelOpen } from '../../core/shell/errorBanner';
import { useClientStore } from '../../core/store/ClientStore';
import { sameId } from '../../core/ids';

/** Categories have no content; any other channel becomes active with a clean banner and is read. */
export function openChannel(channel: Pick<Channel, 'id' | 'channel_type'>): void {
  if (channel.channel_type === 'category') return;
  clearBannerForChannelOpen();
  useClientStore.getState().setActiveChannelId(channel.id);
  const unread = useUnreadChannelsStore.getState();
  if (unread.channelIds.some((id) => sameId(id, channel.id))) {
    unread.setChannelIds(unread.channelIds.filter((id) => !sameId(id, channel.id)));
  }
}
