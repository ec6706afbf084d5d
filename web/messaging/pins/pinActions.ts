import { pinMessage, unpinMessage } from '../../core/api';
import { requireAccessToken } from '../../core/auth';
import { applyPinChange, usePinsStore } from '../../core/realtime';
import { sameId } from '../../core/ids';
import { useClientStore } from '../../core/store';

export function isPinned(messageId: string): boolean {
  return usePinsStore.getState().pins.some((pin) => sameId(pin.message_id, messageId));
}

/** The answer changes the pins of the channel the request was for, so an answer that arrives after
 * a channel switch never lands among the next channel's pins. A refusal (the service decides who
 * may pin) changes nothing and is not reported. */
export async function togglePin(messageId: string): Promise<void> {
  const activeChannelId = useClientStore.getState().activeChannelId;
  if (!activeChannelId) return;
  try {
    const token = requireAccessToken();
    if (isPinned(messageId)) {
      await unpinMessage(token, activeChannelId, messageId);
      applyPinChange({ kind: 'unpin', channelId: activeChannelId, messageId });
    } else {
      applyPinChange({ kind: 'pin', pin: await pinMessage(token, activeChannelId, messageId) });
    }
  } catch {
    // Left as it was, by design.
  }
}
