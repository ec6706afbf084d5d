import { listMessages } from '../api/ApiClient';
import type { Message } from '../api/records';
import { trackLiveMessages } from './liveMessages';

/** A channel's messages, oldest first, for the channel load: the service's answer with every frame
 * for that channel that arrived while it was on its way already applied. */
export async function fetchChannelMessages(token: string, channelId: string): Promise<Message[]> {
  const tracking = trackLiveMessages(channelId);
  try {
    const newestFirst = await listMessages(token, channelId);
    return tracking.merge([...newestFirst].reverse());
  } catch (error) {
    tracking.cancel();
    throw error;
  }
}
