import { pinMessage, unpinMessage } from '../../core/api/ApiClient';
import { addPin, removePin } from '../../core/realtime/stores/pins';
import { usePinsStore } from '../../core/realtime';
import { sameId } from '../../core/ids';
import { showError } from '../../core/shell/errorBanner';
import { useClientStore } from '../../core/store/ClientStore';
import { errorText } from '../errorText';

export function isPinned(messageId: string): boolean {
  return usePinsStore.getState().pins.some((pin) => sameId(pin.message_id, messageId));
}

export async function togglePin(messageId: string): Promise<void> {
  const { session, activeChannelId } = useClientStore.getState();
  if (!session || !activeChannelId) return;
  try {
    if (isPinned(messageId)) {
      await unpinMessage(session.accessToken, activeChannelId, messageId);
      removePin(messageId);
    } else {
      addPin(await pinMessage(session.accessToken, activeChannelId, messageId));
    }
  } catch (error) {
    showError(errorText(error, 'Не удалось изменить закрепление'));
  }
}
