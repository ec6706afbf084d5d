export { actOnce, isPending, usePending } from './pendingActions';
