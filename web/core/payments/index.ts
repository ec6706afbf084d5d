export { buy, PAYMENT_FAILED, purchaseKey } from './buy';
