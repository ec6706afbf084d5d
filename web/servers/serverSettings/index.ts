export { DeleteServerDialog } from './DeleteServerDialog';
export { ServerProfileDialog } from './ServerProfileDialog';
