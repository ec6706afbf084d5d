// The one dispatcher for gateway frames. Every frame is judged against the state as it is when the
// frame is handled (the active channel of that moment), never as it was when the socket opened.
import { listFriendRequests, mentionCounts } from '../api';
import type { Message } from '../api';
import { accessTokenGuard, currentAccessToken } from '../auth';
import { allHold, createRequestLine } from '../lateAnswers';
import { timedNotice } from '../notices';
import { useClientStore } from '../store';
import { addUnreadChannel, notifyNewMessage, playSound, showDesktopNotification } from './effects';
import { parseFrame, type Frame, type MessageOp } from './frames';
import { sameId } from '../ids';
import { applyLiveChange } from './channelMessages';
import { applyPinChange } from './channelPins';
import { deliverToOpenConversation } from './openConversation';
import { pinChangeOfMessage } from './stores/pins';
import { setOpenProfileVerified } from '../userProfile';
import { useFriendRequestsStore } from './stores/friendRequests';
import { markOnline, updateActivity } from '../presence';
import { recordTyping } from '../presence';
import { announceUserVerified } from './userVerified';

export const FRIEND_REQUEST_NOTICE_MS = 4000;

function setVerifiedBadges(userId: string, verified: boolean): void {
  announceUserVerified(userId, verified);
  setOpenProfileVerified(userId, verified);
  const { user, setUser } = useClientStore.getState();
  if (user && sameId(user.id, userId)) setUser({ ...user, verified });
}

function setServerVerified(serverId: string, verified: boolean): void {
  const { servers, setServers } = useClientStore.getState();
  if (servers.some((server) => sameId(server.id, serverId))) {
    setServers(servers.map((server) => (sameId(server.id, serverId) ? { ...server, verified } : server)));
  }
}

function announceFriendRequest(fromUsername: string, fromDiscriminator: string): void {
  const token = currentAccessToken();
  if (token) {
    // A reload answered after sign-out or a token change belongs to a session that is gone; the new
    // token's own loads bring that session's lists.
    const sameSession = accessTokenGuard(token);
    listFriendRequests(token)
      .then((requests) => {
        if (sameSession()) useFriendRequestsStore.getState().setRequests(requests);
      })
      .catch(() => undefined);
  }
  const text = `${fromUsername}#${fromDiscriminator} хочет добавить вас в друзья`;
  playSound('friend-request');
  timedNotice(text, FRIEND_REQUEST_NOTICE_MS);
  showDesktopNotification({
    title: 'Заявка в друзья',
    body: text,
    tag: 'velmora:friend-request',
    onClick: () => useClientStore.getState().setActiveZone('home'),
  });
}

// Messages in other channels arrive in bursts and each asks for fresh counts; the answers can come
// back in any order, and only the one asked last knows about every message.
const mentionCountsRequests = createRequestLine();

function reloadMentionCounts(token: string): void {
  const isLatest = allHold(mentionCountsRequests.next(), accessTokenGuard(token));
  mentionCounts(token)
    .then((counts) => {
      if (isLatest()) useClientStore.getState().setMentionCounts(counts);
    })
    .catch(() => undefined);
}

function handleMessageFrame(op: MessageOp, message: Message, connectionToken: string): void {
  const { activeChannelId, messages, user } = useClientStore.getState();
  if (op === 'message.create') {
    const delivery = deliverToOpenConversation(message);
    if (delivery === 'shown' && !sameId(message.author_id, user?.id)) notifyNewMessage(message);
    if (delivery !== 'not-open') return;
  }
  if (!sameId(message.channel_id, activeChannelId)) {
    // Marked unread even when written by the user on another device; the new-message rule skips those.
    if (op !== 'message.create') return;
    addUnreadChannel(message.channel_id);
    notifyNewMessage(message);
    reloadMentionCounts(connectionToken);
    return;
  }
  const alreadyListed = messages.some((existing) => sameId(existing.id, message.id));
  applyLiveChange({ op, message });
  if (op === 'message.create' && alreadyListed) return;
  if (op !== 'message.create') {
    applyPinChange(pinChangeOfMessage(op, message));
    return;
  }
  if (!sameId(message.author_id, user?.id)) notifyNewMessage(message);
  reloadMentionCounts(connectionToken);
}

function dispatch(frame: Frame, connectionToken: string): void {
  const activeChannelId = useClientStore.getState().activeChannelId;
  switch (frame.op) {
    case 'message.pin':
      if (sameId(frame.d.pinned_message.channel_id, activeChannelId)) {
        applyPinChange({ kind: 'pin', pin: frame.d.pinned_message });
      }
      return;
    case 'message.unpin':
      if (sameId(frame.d.channel_id, activeChannelId)) {
        applyPinChange({ kind: 'unpin', channelId: frame.d.channel_id, messageId: frame.d.message_id });
      }
      return;
    case 'user.verified':
      return setVerifiedBadges(frame.d.user_id, frame.d.verified);
    case 'friend.request':
      return announceFriendRequest(frame.d.from_username, frame.d.from_discriminator);
    case 'server.verified':
      return setServerVerified(frame.d.server_id, frame.d.verified);
    case 'presence.update':
      return updateActivity(frame.d.user_id, frame.d.activity_name, frame.d.streaming, frame.d.status);
    case 'presence.online':
      return markOnline(frame.d.user_id, frame.d.online);
    case 'typing.start':
      return recordTyping(frame.d.channel_id, frame.d.user_id, frame.d.username, Date.now());
    default:
      return handleMessageFrame(frame.op, frame.d.message, connectionToken);
  }
}

/** Handles one WebSocket message of the connection opened with `connectionToken`. */
export function handleFrame(data: unknown, connectionToken: string): void {
  const frame = parseFrame(data);
  if (frame) dispatch(frame, connectionToken);
}
