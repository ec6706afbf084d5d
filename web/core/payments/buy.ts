import { accountGuard } from '../accountScope';
import { createPayment } from '../api';
import type { PaymentItemType } from '../api';
import { openExternal } from '../host';
import { requireAccessToken } from '../auth';
import { actOnce } from '../pendingActions';
import { watchPurchase } from './purchaseOutcome';

export const PAYMENT_FAILED = 'Не удалось создать платёж';

/** The pending-action key of buying one item; its buttons read it to show they are busy. */
export function purchaseKey(itemType: PaymentItemType, itemId?: string): string {
  return `buy:${itemType}:${itemId ?? ''}`;
}

/**
 * Asks the service for a payment and opens its page in the system browser. Payment happens there;
 * what it buys reaches the client only through later answers of the service, which the open
 * payment's watch asks for, so nothing is marked as bought here. Fails with the failure of either step. A payment answered after the account
 * changed opens nothing: it was made for the previous account. A second call for the same item
 * while the first is pending does nothing, so two clicks open one payment.
 */
export async function buy(itemType: PaymentItemType, itemId?: string): Promise<void> {
  await actOnce(purchaseKey(itemType, itemId), async () => {
    const token = requireAccessToken();
    const sameAccount = accountGuard();
    const payment = await createPayment(token, itemType, itemId);
    if (!sameAccount()) return;
    await openExternal(payment.confirmation_url);
    watchPurchase(itemType, itemId);
  });
}
