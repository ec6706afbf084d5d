import { accountGuard } from '../core/accountScope';
import { errorText } from '../core/api';
import { buy, PAYMENT_FAILED } from '../core/payments';
import { allHold, createRequestLine } from '../core/lateAnswers';
import { setZone } from '../core/shell';
import { closedSubscriptionDialog, useSubscriptionDialogStore } from './subscriptionStore';
import { registerAccountReset } from '../core/accountScope';

export const SUBSCRIPTION_PRICE_RUB = 250;

/** Every opening and closing moves the line on, so a payment answered later changes no other opening. */
const openings = createRequestLine();

export function openSubscriptionDialog(): void {
  openings.retire();
  useSubscriptionDialogStore.setState({ ...closedSubscriptionDialog, open: true });
}

export function closeSubscriptionDialog(): void {
  openings.retire();
  useSubscriptionDialogStore.setState(closedSubscriptionDialog);
}

export function showShopFromSubscription(): void {
  closeSubscriptionDialog();
  setZone('shop');
}

/** Opens the subscription's payment page; the flag itself comes back with a later profile load. */
export async function buySubscription(): Promise<void> {
  if (useSubscriptionDialogStore.getState().busy) return;
  const stillOpen = allHold(openings.current(), accountGuard());
  useSubscriptionDialogStore.setState({ busy: true, error: null });
  try {
    await buy('lumeo');
    if (stillOpen()) useSubscriptionDialogStore.setState({ busy: false });
  } catch (error) {
    if (stillOpen())
      useSubscriptionDialogStore.setState({ busy: false, error: errorText(error, PAYMENT_FAILED) });
  }
}

registerAccountReset('subscriptionDialog', closeSubscriptionDialog);
