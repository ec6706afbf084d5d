export { onAccountUpdated, updateAccount, wearServerTag } from './updateAccount';
