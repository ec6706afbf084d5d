import { onAccountUpdated } from '../core/account';
import { provideOwnRoleIds, startNotifications } from '../core/notifications';
import { onPurchaseCompleted } from '../core/payments';
import { onUserVerified } from '../core/realtime';
import { startShell, type FeatureStart } from './shell';
import { loadFriendsData } from '../messaging/friends';
import { setHomeLinks } from '../messaging/home';
import { startHome } from '../messaging/home';
import { startMessaging } from '../messaging/startMessaging';
import { keepInviteLinksOpen } from '../servers/onboarding';
import { reloadActiveMembers, reloadMembersForUnknownAuthors } from '../servers/members';
import { markMemberVerified } from '../servers/serverStore';
import { currentOwnRoleIds } from '../servers/roles';
import { registerServerSwitch } from '../servers/activeServer';
import { reloadStickerPacks } from '../messaging/stickers';
import { reloadOpenShop } from '../shop/shopController';
import { openSubscriptionDialog } from '../shop/subscriptionController';
import { startVoice } from '../voice/startVoice';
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
  () => onPurchaseCompleted(() => void reloadStickerPacks()),
  () => onPurchaseCompleted(reloadOpenShop),
  () => reloadMembersForUnknownAuthors(),
];

/** Everything the application root starts when it mounts; answers the stopper. */
export function startApp(): () => void {
  return startShell(features);
}
