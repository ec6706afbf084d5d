// The sticker panel's service calls: loading the packs, sending a sticker and buying a pack.
import { accountGuard } from '../../core/account/accountReset';
import { sendMessage, stickerPacks } from '../../core/api/ApiClient';
import { currentAccessToken, requireAccessToken } from '../../core/auth/accessToken';
import type { Sticker } from '../../core/api/records';
import { sameId } from '../../core/ids';
import { buy, PAYMENT_FAILED } from '../../core/payments/buy';
import { applyLiveChange } from '../../core/realtime';
import { showError } from '../../core/shell/errorBanner';
import { useClientStore } from '../../core/store/ClientStore';
import { useComposerStore } from '../composer/composerStore';
import { errorText } from '../../core/api/errorText';
import { recordRecentSticker } from '../pickers/recents';
import { stickerContent } from './stickerChoice';
import { useStickerPacksStore } from './stickerPacksStore';

export const STICKER_SEND_FAILED = 'Не удалось отправить стикер';

let loading: { sameAccount(): boolean; done: Promise<void> } | null = null;

/** Loads the packs while the list is empty; a failure leaves it empty for the next opening. A load
 * still out for an account that has signed out since neither fills the list nor holds up the next. */
export function loadStickerPacksIfEmpty(): Promise<void> {
  const token = currentAccessToken();
  if (!token || useStickerPacksStore.getState().packs.length > 0) return Promise.resolve();
  if (loading?.sameAccount()) return loading.done;
  const sameAccount = accountGuard();
  const done: Promise<void> = stickerPacks(token)
    .then((packs) => {
      if (sameAccount()) useStickerPacksStore.setState({ packs });
    })
    .catch(() => undefined)
    .finally(() => {
      if (loading?.done === done) loading = null;
    });
  loading = { sameAccount, done };
  return done;
}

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

/** Payment happens on the provider's page; ownership comes back with a later load of the packs. */
export async function buyStickerPack(packId: string): Promise<void> {
  const sameAccount = accountGuard();
  try {
    await buy('sticker_pack', packId);
  } catch (error) {
    if (sameAccount()) showError(errorText(error, PAYMENT_FAILED));
  }
}
