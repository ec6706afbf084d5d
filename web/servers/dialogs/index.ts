export { closeServerDialog, openServerDialog } from './serverDialogs';
export { ServerDialogs } from './ServerDialogs';
