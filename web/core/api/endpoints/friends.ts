import type { BlockedUser, DmChannel, DmMessage, Friend, FriendRequest } from '../records';
import { apiPath, request } from '../request';

export function listFriends(token: string): Promise<Friend[]> {
  return request('/users/@me/friends', { token });
}

/** Answers the user ids of the friends who are online. */
export function listOnlineFriends(token: string): Promise<string[]> {
  return request('/users/@me/friends/online', { token });
}

export function listFriendRequests(token: string): Promise<FriendRequest[]> {
  return request('/users/@me/friend-requests', { token });
}

/** The new request, or nothing when the service answers without one (a request by e-mail). */
export type SentFriendRequest = FriendRequest | undefined;

function sendFriendRequest(token: string, body: Record<string, string>): Promise<SentFriendRequest> {
  return request('/users/@me/friend-requests', { method: 'POST', token, body });
}

/** An e-mail is private: the service answers alike whoever it belongs to, and with no request. */
export function createFriendRequest(token: string, email: string): Promise<SentFriendRequest> {
  return sendFriendRequest(token, { email });
}

/** `username` is the name, "#" and the digits. */
export function addFriendByUsername(token: string, username: string): Promise<SentFriendRequest> {
  return sendFriendRequest(token, { username });
}

export function addFriendById(token: string, userId: string): Promise<SentFriendRequest> {
  return sendFriendRequest(token, { user_id: userId });
}

/** Answers the new friends list. */
export function acceptFriendRequest(token: string, requestId: string): Promise<Friend[]> {
  return request(apiPath`/users/@me/friend-requests/${requestId}/accept`, { method: 'POST', token });
}

/** Answers the requests that remain. */
export function deleteFriendRequest(token: string, requestId: string): Promise<FriendRequest[]> {
  return request(apiPath`/users/@me/friend-requests/${requestId}`, { method: 'DELETE', token });
}

export function deleteFriend(token: string, userId: string): Promise<Friend[]> {
  return request(apiPath`/users/@me/friends/${userId}`, { method: 'DELETE', token });
}

export function listBlocks(token: string): Promise<BlockedUser[]> {
  return request('/users/@me/blocks', { token });
}

export function blockUser(token: string, userId: string): Promise<BlockedUser[]> {
  return request(apiPath`/users/@me/blocks/${userId}`, { method: 'POST', token });
}

export function unblockUser(token: string, userId: string): Promise<BlockedUser[]> {
  return request(apiPath`/users/@me/blocks/${userId}`, { method: 'DELETE', token });
}

export function listDms(token: string): Promise<DmChannel[]> {
  return request('/users/@me/dms', { token });
}

export function openDm(token: string, friendId: string): Promise<DmChannel> {
  return request('/users/@me/dms', { method: 'POST', token, body: { friend_id: friendId } });
}

export function createGroupDm(token: string, name: string, memberIds: string[]): Promise<DmChannel> {
  return request('/users/@me/group-dms', { method: 'POST', token, body: { name, member_ids: memberIds } });
}

/** Newest first. */
export function listDmMessages(token: string, conversationId: string): Promise<DmMessage[]> {
  return request(apiPath`/users/@me/dms/${conversationId}/messages`, { token });
}

/** Each call, a retry included, carries a fresh `client_nonce`. */
export function sendDmMessage(token: string, conversationId: string, content: string): Promise<DmMessage> {
  return request(apiPath`/users/@me/dms/${conversationId}/messages`, {
    method: 'POST',
    token,
    body: { content, client_nonce: crypto.randomUUID() },
  });
}
