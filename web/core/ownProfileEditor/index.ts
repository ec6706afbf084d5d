export { closeProfileDialog, openProfileDialog } from './profileDialogStore';
export { ProfileEditDialog } from './ProfileEditDialog';
