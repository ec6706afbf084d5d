import { pinMessage, unpinMessage } from '../../core/api/ApiClient';
import { applyPinChange, usePinsStore } from '../../core/realtime';
import { sameId } from '../../core/ids';
import { useClientStore } from '../../core/store/ClientStore';

export function isPinned(messageId: string): boolean {
  return usePinsStore.getState().pins.some((pin) => sameId(pin.message_id, messageId));
}

/** The answer changes the pins of the channel the request was for, so an answer that arrives after
 * a channel switch never lands among the next channel's pins. A refusal (the service decides who
 * may pin) changes nothing and is not reported. */
export async function togglePin(messageId: string): Promise<void> {
  const { session, activeChannelId } = useClientStore.getState();
  if (!session || !activeChannelId) return;
  try {
    if (isPinned(messageId)) {
      await unpinMessage(session.accessToken, activeChannelId, messageId);
      applyPinChange({ kind: 'unpin', channelId: activeChannelId, messageId });
    } else {
      applyPinChange({ kind: 'pin', pin: await pinMessage(session.accessToken, activeChannelId, messageId) });
    }
  } catch {
    // Left as it was, by design.
  }
}
