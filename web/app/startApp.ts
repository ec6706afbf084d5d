import { onAccountUpdated } from '../core/account/updateAccount';
import { provideOwnRoleIds, startNotifications } from '../core/notifications';
import { onUserVerified } from '../core/realtime';
import { startShell, type FeatureStart } from '../core/shell/startShell';
import { loadFriendsData } from '../messaging/friends/friendsController';
import { setHomeLinks } from '../messaging/home/homeLinks';
import { startHome } from '../messaging/home/startHome';
import { startMessaging } from '../messaging/startMessaging';
import { keepInviteLinksOpen } from '../servers/onboarding/inviteDeepLinks';
import { reloadActiveMembers } from '../servers/members/reloadMembers';
import { markMemberVerified } from '../servers/serverStore';
import { currentOwnRoleIds } from '../servers/roles/useRoleHierarchy';
import { registerServerSwitch } from '../servers/switch/serverSwitch';
import { openSubscriptionDialog } from '../shop/subscriptionController';
import { startVoice } from '../voice/startVoice';
import { registerAccountResets } from './accountResets';
import { loadSlotsWithSession } from './signedInSlots';

// What each feature starts with the application root, one line per feature. Each registers its
// loads and listeners and answers its stopper; the shell runs them before its load schedule fires.
const features: FeatureStart[] = [
  loadSlotsWithSession,
  registerServerSwitch,
  () => onUserVerified(markMemberVerified),
  startMessaging,
  startHome,
  () => setHomeLinks({ openSubscription: openSubscriptionDialog }),
  keepInviteLinksOpen,
  startVoice,
  startNotifications,
  () => provideOwnRoleIds(currentOwnRoleIds),
  () => onAccountUpdated((context) => void reloadActiveMembers(context)),
  () => onAccountUpdated((context) => void loadFriendsData(context)),
];

/** Everything the application root starts when it mounts; answers the stopper. */
export function startApp(): () => void {
  registerAccountResets();
  return startShell(features);
}
