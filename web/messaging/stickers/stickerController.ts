// The sticker packs' service calls: loading the packs and buying a pack.
import { accountGuard } from '../../core/accountScope';
import { stickerPacks } from '../../core/api';
import { currentAccessToken } from '../../core/auth';
import { buy, PAYMENT_FAILED } from '../../core/payments';
import { showError } from '../../core/notices';
import { errorText } from '../../core/api';
import { useStickerPacksStore } from './stickerPacksStore';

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

/** After a purchase went through: the packs are read again, so a bought pack is offered as owned
 * without a restart. A failure keeps the list as it was. */
export async function reloadStickerPacks(): Promise<void> {
  const token = currentAccessToken();
  if (!token) return;
  const sameAccount = accountGuard();
  try {
    const packs = await stickerPacks(token);
    if (sameAccount()) useStickerPacksStore.setState({ packs });
  } catch {
    // Kept as it was.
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
