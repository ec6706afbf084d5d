import { listMessages } from '../api/ApiClient';
import type { Message } from '../api/records';
import { sameId } from '../ids';
import { useClientStore } from '../store/ClientStore';
import { applyMessageChange, recordLiveChange, trackLiveMessages, type LiveChange } from './liveMessages';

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

/** A change to a message of the active channel, live or answered to this client's own call. It is
 * kept for a load of that channel on its way, which replaces the list when it answers. Right after a
 * channel switch the list still holds the previous channel's messages; the change then waits for
 * that load instead of showing among them. */
export function applyLiveChange(change: LiveChange): void {
  recordLiveChange(change);
  const { messages, setMessages } = useClientStore.getState();
  const shown = messages[0];
  if (shown && !sameId(shown.channel_id, change.message.channel_id)) return;
  const next = applyMessageChange(messages, change);
  if (next !== messages) setMessages(next);
}
