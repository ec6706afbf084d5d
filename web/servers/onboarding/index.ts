export { FirstRunScreen } from './FirstRunScreen';
export { InviteButton } from './InviteButton';
export { keepInviteLinksOpen } from './inviteDeepLinks';
export { InviteLinkDialog } from './InviteLinkDialog';
export { resetOnboarding } from './onboardingStore';
