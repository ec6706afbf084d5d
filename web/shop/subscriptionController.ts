import { accountGuard } from '../core/account/accountReset';
import { errorText } from '../core/api/errorText';
import { buy, PAYMENT_FAILED } from '../core/payments/buy';
import { setZone } from '../core/shell/zones';
import { closedSubscriptionDialog, useSubscriptionDialogStore } from './subscriptionStore';

export const SUBSCRIPTION_PRICE_RUB = 250;

/** Bumped by every opening and closing, so a payment answered later changes no other opening. */
let opening = 0;

export function openSubscriptionDialog(): void {
  opening += 1;
  useSubscriptionDialogStore.setState({ ...closedSubscriptionDialog, open: true });
}

export function closeSubscriptionDialog(): void {
  opening += 1;
  useSubscriptionDialogStore.setState(closedSubscriptionDialog);
}

export function showShopFromSubscription(): void {
  closeSubscriptionDialog();
  setZone('shop');
}

/** Opens the subscription's payment page; the flag itself comes back with a later profile load. */
export async function buySubscription(): Promise<void> {
  if (useSubscriptionDialogStore.getState().busy) return;
  const thisOpening = opening;
  const sameAccount = accountGuard();
  const stillOpen = () => thisOpening === opening && sameAccount();
  useSubscriptionDialogStore.setState({ busy: true, error: null });
  try {
    await buy('lumeo');
    if (stillOpen()) useSubscriptionDialogStore.setState({ busy: false });
  } catch (error) {
    if (stillOpen())
      useSubscriptionDialogStore.setState({ busy: false, error: errorText(error, PAYMENT_FAILED) });
  }
}
