import type { DmChannel, DmMessage, Friend, FriendRequest } from '../../core/api/records';
import { usePresenceStore } from '../../core/presence/userPresenceStore';
import { useUnreadChannelsStore } from '../../core/notifications/unreadChannels';
import { useErrorBanner } from '../../core/notices/errorBanner';
import { useClientStore } from '../../core/store/ClientStore';
import { userRecord } from '../../servers/testing/fixtures';
import { useFriendRequestsStore } from '../../core/realtime/stores/friendRequests';
import { useOpenProfileStore } from '../../core/userProfile/userProfileStore';
import { forgetConversations } from '../conversations/conversationsStore';
import { forgetFriends } from '../homeBase/friendsStore';

export function friendRecord(id: string, changes: Partial<Friend> = {}): Friend {
  return { id, username: id, discriminator: '0001', ...changes };
}

export function dmRecord(id: string, friendId = 'boris', changes: Partial<DmChannel> = {}): DmChannel {
  return {
    id,
    kind: 'dm',
    friend_id: friendId,
    friend_username: friendId,
    friend_discriminator: '0001',
    ...changes,
  };
}

export function dmMessage(id: string, changes: Partial<DmMessage> = {}): DmMessage {
  return { id, author_id: 'boris', content: `текст ${id}`, created_at: '2026-03-14T10:00:00Z', ...changes };
}

export function requestRecord(id: string, requesterId: string, recipientId: string): FriendRequest {
  return {
    id,
    requester_id: requesterId,
    requester_username: requesterId,
    requester_discriminator: '0001',
    recipient_id: recipientId,
    recipient_username: recipientId,
    recipient_discriminator: '0002',
  };
}

/** `anna` signed in with token t1 in the home zone, every home list empty. */
export function signedInAtHome(): void {
  forgetFriends();
  forgetConversations();
  useFriendRequestsStore.getState().setRequests([]);
  useOpenProfileStore.getState().setProfile(null);
  useClientStore.setState(useClientStore.getInitialState(), true);
  useClientStore.setState({
    session: { accessToken: 't1', refreshToken: 'r1' },
    user: userRecord('anna'),
    activeZone: 'home',
  });
  usePresenceStore.setState({ presence: {}, activities: {} });
  useUnreadChannelsStore.setState({ channelIds: [] });
  useErrorBanner.setState({ text: null });
}
