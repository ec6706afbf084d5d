export { accountGuard, registerAccountReset, resetAccount } from './accountReset';
export { createAccountStore } from './accountStore';
