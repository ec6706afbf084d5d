import { registerAccountReset } from '../core/account/accountReset';
import { emptySecurityState, useSecurityStore } from '../core/auth/securityStore';
import { forgetStreaming } from '../core/presence/presenceStore';
import {
  useFriendRequestsStore,
  useOpenProfileStore,
  usePinsStore,
  usePresenceStore,
  useTypingStore,
} from '../core/realtime';
import { closeProfileDialog } from '../core/profileDialog/profileDialogStore';
import { showError } from '../core/shell/errorBanner';
import { forgetShellAccountState } from '../core/shell/shellStore';
import { forgetAccount } from '../core/store/ClientStore';
import { closeImageViewer } from '../messaging/attachments/imageViewerStore';
import { clearPendingAttachments } from '../messaging/attachments/pendingAttachmentsStore';
import { closeBookmarks } from '../messaging/bookmarks/bookmarksPopoverStore';
import { emptyChannelView, useChannelViewStore } from '../messaging/channel/channelViewStore';
import { forgetConversations } from '../messaging/conversations/conversationsStore';
import { forgetFriends } from '../messaging/friends/friendsStore';
import { initialComposerState, useComposerStore } from '../messaging/composer/composerStore';
import { closeEdit } from '../messaging/composer/messageEditing';
import { forgetHeaderDialogs } from '../messaging/header/headerStore';
import { closePinsPanel } from '../messaging/pins/pinsPanelStore';
import { closeReactionPicker } from '../messaging/reactions/reactionActions';
import { forgetAllReactionUsers } from '../messaging/reactions/reactionUsers';
import { forgetStickerPacks } from '../messaging/stickers/stickerPacksStore';
import { initialCatalogueState, useCatalogueStore } from '../servers/catalogue/catalogueStore';
import { closeChannelDialogAndDrag } from '../servers/channels/channelPanelStore';
import { closeServerDialog } from '../servers/dialogs/serverDialogs';
import { closeFuelDialog } from '../servers/levels/fuelStore';
import { forgetModeration } from '../servers/moderation/moderationStore';
import { resetOnboarding } from '../servers/onboarding/onboardingStore';
import { clearServerLists } from '../servers/serverStore';
import { forgetHomeAd } from '../shop/homeAdController';
import { closeShop } from '../shop/shopController';
import { closeSubscriptionDialog } from '../shop/subscriptionController';
import { closeScreenPicker } from '../voice/screen/screenStore';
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
