import { pinMessage, unpinMessage } from '../../core/api/ApiClient';
import { applyPinChange, usePinsStore } from '../../core/realtime';
import { sameId } from '../../core/ids';
import { showError } from '../../core/shell/errorBanner';
import { useClientStore } from '../../core/store/ClientStore';
import { errorText } from '../errorText';

export function isPinned(messageId: string): boolean {
  return usePinsStore.getState().pins.some((pin) => sameId(pin.message_id, messageId));
}

/** The answer changes the pins of the channel the request was for, so an answer that arrives after
 * a channel switch never lands among the next channel's pins. */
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
  } catch (error) {
    showError(errorText(error, 'Не удалось изменить закрепление'));
  }
}
