export { buy, PAYMENT_FAILED, purchaseKey } from './buy';
export { onPurchaseCompleted } from './purchaseOutcome';
