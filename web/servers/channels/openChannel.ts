import type { Channel } from '../../core/api';
import { removeUnreadChannel } from '../../core/notifications';
import { clearBannerForChannelOpen } from '../../core/notices';
import { useClientStore } from '../../core/store';

/** Categories have no content; any other channel becomes active with a clean banner and is read. */
export function openChannel(channel: Pick<Channel, 'id' | 'channel_type'>): void {
  if (channel.channel_type === 'category') return;
  clearBannerForChannelOpen();
  useClientStore.getState().setActiveChannelId(channel.id);
  removeUnreadChannel(channel.id);
}
