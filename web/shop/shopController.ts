import { accountGuard } from '../core/accountScope';
import { cosmetics, siteAds, stickerPacks } from '../core/api';
import { errorText } from '../core/api';
import { buy, PAYMENT_FAILED } from '../core/payments';
import { currentAccessToken } from '../core/auth';
import { allHold, createRequestLine, type AnswerGuard } from '../core/lateAnswers';
import { shopItemKey, type ShopItem } from './shopItems';
import { initialShopState, useShopStore, type ShopState } from './shopStore';

/** Every opening and closing moves the line on, so answers meant for an earlier opening change nothing. */
const openings = createRequestLine();

function applyWhileOpen(stillOpen: AnswerGuard, change: Partial<ShopState>): void {
  if (stillOpen()) useShopStore.setState(change);
}

/**
 * Starts the shop afresh and loads its three parts side by side. A part that fails stays empty:
 * the shop shows what it has rather than an error.
 */
export function openShop(): void {
  const stillOpen = allHold(openings.next(), accountGuard());
  useShopStore.setState(initialShopState);
  loadOwnedLists(stillOpen);
  siteAds('shop_main').then((ads) => applyWhileOpen(stillOpen, { ad: ads[0] ?? null }), ignore);
}

function loadOwnedLists(stillOpen: AnswerGuard): void {
  const token = currentAccessToken();
  if (!token) return;
  const apply = (change: Partial<ShopState>) => applyWhileOpen(stillOpen, change);
  stickerPacks(token).then((packs) => apply({ packs }), ignore);
  cosmetics(token).then((items) => apply({ cosmetics: items }), ignore);
}

/** After a purchase went through, an open shop reads what is owned again, in place. */
export function reloadOpenShop(): void {
  loadOwnedLists(allHold(openings.current(), accountGuard()));
}

function ignore(): void {}

export function closeShop(): void {
  openings.retire();
  useShopStore.setState(initialShopState);
}

/**
 * Opens the payment page for one card. Only that card's button waits; the lists are read again
 * once the payment's watch sees the item owned (`reloadOpenShop`).
 */
export async function buyShopItem(item: ShopItem): Promise<void> {
  const key = shopItemKey(item);
  const stillOpen = allHold(openings.current(), accountGuard());
  const apply = (change: Partial<ShopState>) => applyWhileOpen(stillOpen, change);
  useShopStore.setState({ busyKey: key, purchaseError: null });
  try {
    await buy(item.itemType, item.id);
  } catch (error) {
    apply({ purchaseError: errorText(error, PAYMENT_FAILED) });
  } finally {
    if (useShopStore.getState().busyKey === key) apply({ busyKey: null });
  }
}
