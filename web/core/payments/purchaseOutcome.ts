import { accountGuard } from '../accountScope';
import { cosmetics, me, stickerPacks, type PaymentItemType } from '../api';
import { currentAccessToken } from '../auth';
import { useClientStore } from '../store';

// A payment is settled on the provider's page, outside the client, and the service offers no call
// that answers its state. So while a payment the user started is open, the client asks whether
// the item is owned yet: when the window regains focus (the person coming back from the payment
// page) and every CHECK_INTERVAL_MS, for at most WATCH_LIMIT_MS. Once it is, the profile is read
// again here and every feature that shows ownership reads its lists again through its listener.

export const CHECK_INTERVAL_MS = 10_000;
export const WATCH_LIMIT_MS = 15 * 60_000;

type OwnedCheck = (token: string) => Promise<boolean>;

function ownedCheck(itemType: PaymentItemType, itemId?: string): OwnedCheck | null {
  switch (itemType) {
    case 'lumeo':
      return async (token) => (await me(token)).lumeo === true;
    case 'sticker_pack':
      return async (token) => (await stickerPacks(token)).some((pack) => pack.id === itemId && pack.owned);
    case 'cosmetic':
      return async (token) => (await cosmetics(token)).some((item) => item.id === itemId && item.owned);
    default:
      // Fuel goes to a server and shows as no owned item of the buyer's.
      return null;
  }
}

const completedListeners = new Set<() => void>();
const watches = new Map<string, () => void>();

/** `listener` runs once a purchase the user started has gone through; answers the remover. */
export function onPurchaseCompleted(listener: () => void): () => void {
  completedListeners.add(listener);
  return () => completedListeners.delete(listener);
}

async function readProfileAgain(token: string, sameAccount: () => boolean): Promise<void> {
  try {
    const user = await me(token);
    if (sameAccount()) useClientStore.getState().setUser(user);
  } catch {
    // The next profile load brings it.
  }
}

/**
 * Follows the payment for one item until the item is owned, the time is up or the account changed;
 * a new payment for the same item starts the watch again.
 */
export function watchPurchase(itemType: PaymentItemType, itemId?: string): void {
  const isOwned = ownedCheck(itemType, itemId);
  if (!isOwned) return;
  const key = `${itemType}:${itemId ?? ''}`;
  watches.get(key)?.();
  const sameAccount = accountGuard();
  let checking = false;
  const check = async () => {
    const token = currentAccessToken();
    if (!token || !sameAccount()) return stop();
    if (checking) return;
    checking = true;
    try {
      if (!(await isOwned(token)) || !sameAccount() || !watches.has(key)) return;
      stop();
      await readProfileAgain(token, sameAccount);
      if (sameAccount()) completedListeners.forEach((listener) => listener());
    } catch {
      // Asked again at the next focus or tick.
    } finally {
      checking = false;
    }
  };
  const onFocus = () => void check();
  const timer = setInterval(onFocus, CHECK_INTERVAL_MS);
  const limit = setTimeout(() => stop(), WATCH_LIMIT_MS);
  window.addEventListener('focus', onFocus);
  function stop(): void {
    clearInterval(timer);
    clearTimeout(limit);
    window.removeEventListener('focus', onFocus);
    if (watches.get(key) === stop) watches.delete(key);
  }
  watches.set(key, stop);
}
