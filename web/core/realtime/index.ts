// The gateway client and the live state it keeps for the views.
export { RealtimeConnection, REALTIME_UNAVAILABLE, maskToken } from './RealtimeConnection';
export { startRealtime } from './realtimeController';
export { ConnectionDot } from './ConnectionDot';
export { connectionIndicator } from './connectionIndicator';
export { installRealtimeEffects, type DesktopNotification, type RealtimeEffects } from './effects';
export { trackLiveMessages, type LiveMessageTracking } from './liveMessages';
export { fetchChannelMessages } from './channelMessages';
export { sameId } from './ids';
export { useConnectionStore, type ConnectionStatus } from './stores/connection';
export { usePinsStore } from './stores/pins';
export { useFriendRequestsStore } from './stores/friendRequests';
export { useOpenProfileStore } from './stores/openProfile';
export { usePresenceStore, type ActivityEntry } from './stores/presence';
export { useTypingStore, typingUsers, type TypingTable } from './stores/typing';
export { useUnreadChannelsStore } from './stores/unreadChannels';
