import type { Channel } from '../../core/api/records';
import { removeUnreadChannel } from '../../core/notifications';
import { clearBannerForChannelOpen } from '../../core/shell/errorBanner';
import { useClientStore } from '../../core/store/ClientStore';

/** Categories have no content; any other channel becomes active with a clean banner and is read. */
export function openChannel(channel: Pick<Channel, 'id' | 'channel_type'>): void {
  if (channel.channel_type === 'category') return;
  clearBannerForChannelOpen();
  useClientStore.getState().setActiveChannelId(channel.id);
  removeUnreadChannel(channel.id);
}
