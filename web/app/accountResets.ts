import { registerAccountReset } from '../core/accountScope';
import { emptySecurityState, useSecurityStore } from '../core/auth';
import { forgetStreaming } from '../core/presence';
import {
  useFriendRequestsStore,
  useOpenProfileStore,
  usePinsStore,
  usePresenceStore,
  useTypingStore,
} from '../core/realtime';
import { closeProfileDialog } from '../core/ownProfileEditor';
import { showError } from '../core/notices';
import { forgetShellAccountState } from '../core/shell';
import { forgetAccount } from '../core/store';
import { closeImageViewer } from '../messaging/attachments';
import { clearPendingAttachments } from '../messaging/attachments';
import { closeBookmarks } from '../messaging/bookmarks';
import { emptyChannelView, useChannelViewStore } from '../messaging/channelState';
import { forgetConversations } from '../messaging/conversations';
import { forgetFriends } from '../messaging/homeBase';
import { initialComposerState, useComposerStore } from '../messaging/composer';
import { closeEdit } from '../messaging/composer';
import { forgetHeaderDialogs } from '../messaging/header';
import { closePinsPanel } from '../messaging/pins';
import { closeReactionPicker } from '../messaging/reactions';
import { forgetAllReactionUsers } from '../messaging/reactions';
import { forgetStickerPacks } from '../messaging/stickers';
import { initialCatalogueState, useCatalogueStore } from '../servers/catalogue';
import { closeChannelDialogAndDrag } from '../servers/channels';
import { closeServerDialog } from '../servers/dialogs';
import { closeFuelDialog } from '../servers/levels';
import { forgetModeration } from '../servers/moderation';
import { resetOnboarding } from '../servers/onboarding';
import { clearServerLists } from '../servers/serverStore';
import { forgetHomeAd } from '../shop/homeAdController';
import { closeShop } from '../shop/shopController';
import { closeSubscriptionDialog } from '../shop/subscriptionController';
import { closeScreenPicker } from '../voice/screen';
import { resetVoice } from '../voice/voiceController';

// Which state belongs to the signed-in account: one line per store, run by every path that ends a
// session. Persisted settings (theme, folders, bookmarks, unread marks, drafts...) are not here.
export function registerAccountResets(): void {
  registerAccountReset('client', () => forgetAccount());
  registerAccountReset('shell', forgetShellAccountState);
  registerAccountReset('errorBanner', () => showError(null));
  registerAccountReset('security', () => useSecurityStore.setState(emptySecurityState));
  registerAccountReset('friendRequests', () => useFriendRequestsStore.getState().setRequests([]));
  registerAccountReset('openProfile', () => useOpenProfileStore.getState().setProfile(null));
  registerAccountReset('pins', () => usePinsStore.getState().setPins([]));
  registerAccountReset('presence', () => usePresenceStore.setState({ presence: {}, activities: {} }));
  registerAccountReset('typing', () => useTypingStore.getState().setTable({}));
  registerAccountReset('ownStreaming', forgetStreaming);

  registerAccountReset('channelView', () => useChannelViewStore.setState(emptyChannelView));
  registerAccountReset('composer', () => useComposerStore.setState(initialComposerState));
  registerAccountReset('pendingAttachments', clearPendingAttachments);
  registerAccountReset('editDialog', closeEdit);
  registerAccountReset('reactionPicker', closeReactionPicker);
  registerAccountReset('friends', forgetFriends);
  registerAccountReset('conversations', forgetConversations);
  registerAccountReset('reactionUsers', forgetAllReactionUsers);
  registerAccountReset('imageViewer', closeImageViewer);
  registerAccountReset('pinsPanel', closePinsPanel);
  registerAccountReset('bookmarksPopover', closeBookmarks);
  registerAccountReset('stickerPacks', forgetStickerPacks);
  registerAccountReset('headerDialogs', forgetHeaderDialogs);

  registerAccountReset('serverLists', clearServerLists);
  registerAccountReset('channelPanel', closeChannelDialogAndDrag);
  registerAccountReset('serverDialogs', closeServerDialog);
  registerAccountReset('onboarding', resetOnboarding);
  registerAccountReset('moderation', forgetModeration);
  registerAccountReset('fuel', closeFuelDialog);
  registerAccountReset('catalogue', () => useCatalogueStore.setState(initialCatalogueState));

  registerAccountReset('voice', resetVoice);
  registerAccountReset('screenPicker', closeScreenPicker);

  registerAccountReset('shop', closeShop);
  registerAccountReset('subscriptionDialog', closeSubscriptionDialog);
  registerAccountReset('homeAd', forgetHomeAd);
  registerAccountReset('profileDialog', closeProfileDialog);
}
