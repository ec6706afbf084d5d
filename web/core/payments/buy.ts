import { accountGuard } from '../account/accountReset';
import { createPayment } from '../api/ApiClient';
import type { PaymentItemType } from '../api/records';
import { openExternal } from '../host/HostBridge';
import { requireAccessToken } from '../auth/accessToken';

export const PAYMENT_FAILED = 'Не удалось создать платёж';

/**
 * Asks the service for a payment and opens its page in the system browser. Payment happens there;
 * what it buys reaches the client only through later answers of the service, so nothing is marked
 * as bought here. Fails with the failure of either step. A payment answered after the account
 * changed opens nothing: it was made for the previous account.
 */
export async function buy(itemType: PaymentItemType, itemId?: string): Promise<void> {
  const token = requireAccessToken();
  const sameAccount = accountGuard();
  const payment = await createPayment(token, itemType, itemId);
  if (sameAccount()) await openExternal(payment.confirmation_url);
}
