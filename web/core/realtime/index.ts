// The gateway client and the live state it keeps for the views.
//
// - The application root calls `startRealtime()` once; it follows the access token of ClientStore.
// - The channel load gets its lists through `fetchChannelMessages` and `fetchChannelPins`, so frames
//   that arrive while the answers are on their way are not lost. The client's own sends, edits,
//   deletes and pin changes reach the lists through `applyLiveChange` and `applyPinChange` for the
//   same reason. `liveChangeLog` is the mechanism behind both, for any other per-channel state
//   that a load replaces.
// - The friends load fills `useFriendRequestsStore` and `usePresenceStore` (presence table).
// - Sounds, desktop notifications, the new-message rule and the unread list are the notifications
//   feature's (core/notifications); frames reach them through ./effects.
export { RealtimeConnection, REALTIME_UNAVAILABLE, maskToken } from './RealtimeConnection';
export { startRealtime } from './realtimeController';
export { ConnectionDot } from './ConnectionDot';
export { connectionIndicator } from './connectionIndicator';
export { installRealtimeEffects, type DesktopNotification, type RealtimeEffects } from './effects';
export { trackLiveMessages, type LiveMessageTracking } from './liveMessages';
export { liveChangeLog, type LiveChangeLog, type LiveTracking } from './liveChanges';
export { applyLiveChange, fetchChannelMessages } from './channelMessages';
export { applyPinChange, fetchChannelPins } from './channelPins';
export { sameId } from '../ids';
export { useConnectionStore, type ConnectionStatus } from './connectionStore';
export { pinChangeOfMessage, usePinsStore, type PinChange } from './stores/pins';
export { useActiveChannelPins } from './useActiveChannelPins';
export { useFriendRequestsStore } from './stores/friendRequests';
export { useOpenProfileStore } from '../userProfile';
export { usePresenceStore, type ActivityEntry } from '../presence';
export { useTypingStore, typingUsers, type TypingTable } from '../presence';
export { onUserVerified } from './userVerified';
export { playSound } from './effects';
export { type ConversationDelivery, installOpenConversation } from './openConversation';
