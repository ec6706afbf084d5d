export { accountGuard, registerAccountReset, resetAccount } from './accountReset';
