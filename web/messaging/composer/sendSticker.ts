// A sticker picked in the composer's panel goes out at once, as a reply when one is being written.
import { accountGuard } from '../../core/accountScope';
import { sendMessage } from '../../core/api';
import { errorText } from '../../core/api';
import { requireAccessToken } from '../../core/auth';
import type { Sticker } from '../../core/api';
import { sameId } from '../../core/ids';
import { showError } from '../../core/notices';
import { applyLiveChange } from '../../core/realtime';
import { useClientStore } from '../../core/store';
import { recordRecentSticker } from '../pickers';
import { stickerContent } from '../stickers';
import { useComposerStore } from './composerStore';

export const STICKER_SEND_FAILED = 'Не удалось отправить стикер';

/** Sends the sticker at once to the active channel, as a reply when one is being written. The
 * draft, the forward source and the files in the tray stay as they are. */
export async function sendSticker(sticker: Sticker): Promise<void> {
  const activeChannelId = useClientStore.getState().activeChannelId;
  if (!activeChannelId) return;
  useComposerStore.setState({ panel: null });
  recordRecentSticker(sticker.id);
  const replyTargetId = useComposerStore.getState().replyTargetId;
  const sameAccount = accountGuard();
  try {
    const message = await sendMessage(
      requireAccessToken(),
      activeChannelId,
      stickerContent(sticker),
      replyTargetId,
      [],
    );
    if (!sameAccount()) return;
    if (sameId(message.channel_id, useClientStore.getState().activeChannelId)) {
      applyLiveChange({ op: 'message.create', message });
    }
    if (useComposerStore.getState().replyTargetId === replyTargetId) {
      useComposerStore.setState({ replyTargetId: null });
    }
  } catch (error) {
    if (sameAccount()) showError(errorText(error, STICKER_SEND_FAILED));
  }
}
