import { Type } from 'typebox';
import { body, E_MAIL, ID, list, optionalBody, pathValues, saying, text } from '../bounds.js';
import { BlockedUser, DmChannel, DmMessage, Friend, FriendRequest, ListOf } from '../records.js';
import { CLIENT_NONCE, MESSAGE_CONTENT } from './messages.js';
import { noContent, route } from './route.js';

const MAX_GROUP_FRIENDS = 9;
const USER = pathValues('userId');
const REQUEST = pathValues('requestId');

/** Whom a friend request is for: by id, by name "#" digits, or by e-mail. */
export const FriendRequestRecipient = optionalBody({
  user_id: ID,
  // A name of 32 letters, "#" and 32 digits, with room for the spaces around them.
  username: text(100),
  email: E_MAIL,
});

export const friendRoutes = {
  listFriends: route({ method: 'GET', url: '/users/@me/friends', response: { 200: ListOf(Friend) } }),
  /** The user ids of the friends who are online. */
  listOnlineFriends: route({
    method: 'GET',
    url: '/users/@me/friends/online',
    response: { 200: ListOf(Type.String()) },
  }),
  listFriendRequests: route({
    method: 'GET',
    url: '/users/@me/friend-requests',
    response: { 200: ListOf(FriendRequest) },
  }),
  /**
   * By id or by name the new request comes back. By e-mail the answer is 204 whoever the address
   * belongs to, so that nobody learns which addresses have an account.
   */
  sendFriendRequest: route({
    method: 'POST',
    url: '/users/@me/friend-requests',
    body: FriendRequestRecipient,
    response: { 200: FriendRequest, ...noContent },
  }),
  /** Answers the new friends list. */
  acceptFriendRequest: route({
    method: 'POST',
    url: '/users/@me/friend-requests/:requestId/accept',
    params: REQUEST,
    response: { 200: ListOf(Friend) },
  }),
  /** Answers the requests that remain. */
  deleteFriendRequest: route({
    method: 'DELETE',
    url: '/users/@me/friend-requests/:requestId',
    params: REQUEST,
    response: { 200: ListOf(FriendRequest) },
  }),
  deleteFriend: route({
    method: 'DELETE',
    url: '/users/@me/friends/:userId',
    params: USER,
    response: { 200: ListOf(Friend) },
  }),
  listBlocks: route({ method: 'GET', url: '/users/@me/blocks', response: { 200: ListOf(BlockedUser) } }),
  blockUser: route({
    method: 'POST',
    url: '/users/@me/blocks/:userId',
    params: USER,
    response: { 200: ListOf(BlockedUser) },
  }),
  unblockUser: route({
    method: 'DELETE',
    url: '/users/@me/blocks/:userId',
    params: USER,
    response: { 200: ListOf(BlockedUser) },
  }),
  listDms: route({ method: 'GET', url: '/users/@me/dms', response: { 200: ListOf(DmChannel) } }),
  openDm: route({
    method: 'POST',
    url: '/users/@me/dms',
    body: body({ friend_id: ID }, ['friend_id']),
    response: { 200: DmChannel },
  }),
  createGroupDm: route({
    method: 'POST',
    url: '/users/@me/group-dms',
    body: body(
      {
        name: saying('Название группы — от 1 до 64 символов', text(64)),
        // The caller may name themselves among the members; the service takes them out.
        member_ids: saying('В группе — от 1 до 9 друзей', list(ID, MAX_GROUP_FRIENDS + 1)),
      },
      ['name', 'member_ids'],
    ),
    response: { 200: DmChannel },
  }),
  /** Newest first. */
  listDmMessages: route({
    method: 'GET',
    url: '/users/@me/dms/:dmId/messages',
    params: pathValues('dmId'),
    response: { 200: ListOf(DmMessage) },
  }),
  sendDmMessage: route({
    method: 'POST',
    url: '/users/@me/dms/:dmId/messages',
    params: pathValues('dmId'),
    body: optionalBody({ content: MESSAGE_CONTENT, client_nonce: CLIENT_NONCE }),
    response: { 200: DmMessage },
  }),
};
