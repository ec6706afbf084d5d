import { listMessages } from '../api';
import type { Message } from '../api';
import { sameId } from '../ids';
import { useClientStore } from '../store';
import { showsChannel } from './liveChanges';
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

/** A change to a message, live or answered to this client's own call. It is kept for a load of its
 * channel on its way, which replaces the list when it answers, and shown only while its channel is
 * the active one and the list is not still showing the previous channel's messages. */
export function applyLiveChange(change: LiveChange): void {
  recordLiveChange(change);
  const { activeChannelId, messages, setMessages } = useClientStore.getState();
  if (!sameId(change.message.channel_id, activeChannelId)) return;
  if (!showsChannel(messages[0]?.channel_id, change.message.channel_id)) return;
  const next = applyMessageChange(messages, change);
  if (next !== messages) setMessages(next);
}
