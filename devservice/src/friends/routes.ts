import type { FastifyInstance } from 'fastify';
import type { ServiceContext } from '../context.js';
import { fieldsOf } from '../http/body.js';
import { badRequest, notFound } from '../http/errors.js';
import { userById, type UserRow } from '../users/store.js';
import {
  acceptFriendRequest,
  createFriendRequest,
  deleteFriendRequest,
  findRecipient,
  findRecipientOrNone,
  isByEmail,
  RECIPIENT,
  type RecipientFields,
  silently,
} from './requests.js';
import {
  addBlock,
  blocksOf,
  dropRequestsBetween,
  endFriendship,
  friendRequestRecord,
  friendRequestsOf,
  friendsOf,
  hasBlocked,
  removeBlock,
  visibleUserIds,
} from './store.js';

type UserParams = { Params: { userId: string } };
type RequestParams = { Params: { requestId: string } };

export function registerFriendRoutes(app: FastifyInstance, ctx: ServiceContext): void {
  const { db, gateway } = ctx;

  app.get('/users/@me/friends', async (request) => friendsOf(db, request.caller.userId));

  app.get('/users/@me/friends/online', async (request) => {
    const { caller } = request;
    const connected = friendsOf(db, caller.userId)
      .map((friend) => friend.id)
      .filter((id) => gateway.isOnline(id));
    return visibleUserIds(db, connected);
  });

  app.get('/users/@me/friend-requests', async (request) => friendRequestsOf(db, request.caller.userId));

  const sendRequest = (requesterId: string, recipient: UserRow) => {
    const created = createFriendRequest(db, requesterId, recipient);
    if (hasBlocked(db, recipient.id, requesterId)) return created;
    const requester = userById(db, requesterId)!;
    gateway.send([recipient.id], {
      op: 'friend.request',
      d: { from_username: requester.username, from_discriminator: requester.discriminator },
    });
    return created;
  };

  app.post<{ Body: RecipientFields | null }>(
    '/users/@me/friend-requests',
    { schema: { body: RECIPIENT } },
    async (request, reply) => {
      const { caller } = request;
      const body = fieldsOf(request.body);
      if (isByEmail(body)) {
        // An e-mail is private: known, unknown and refused ones all answer alike.
        const recipient = findRecipientOrNone(db, body);
        if (recipient !== undefined) silently(() => sendRequest(caller.userId, recipient));
        return reply.code(204).send();
      }
      return friendRequestRecord(db, sendRequest(caller.userId, findRecipient(db, body)));
    },
  );

  app.post<RequestParams>('/users/@me/friend-requests/:requestId/accept', async (request) => {
    const { caller } = request;
    acceptFriendRequest(db, caller.userId, request.params.requestId);
    return friendsOf(db, caller.userId);
  });

  app.delete<RequestParams>('/users/@me/friend-requests/:requestId', async (request) => {
    const { caller } = request;
    deleteFriendRequest(db, caller.userId, request.params.requestId);
    return friendRequestsOf(db, caller.userId);
  });

  app.delete<UserParams>('/users/@me/friends/:userId', async (request) => {
    const { caller } = request;
    endFriendship(db, caller.userId, request.params.userId);
    return friendsOf(db, caller.userId);
  });

  app.get('/users/@me/blocks', async (request) => blocksOf(db, request.caller.userId));

  app.post<UserParams>('/users/@me/blocks/:userId', async (request) => {
    const { caller } = request;
    const target = request.params.userId;
    if (target === caller.userId) throw badRequest('Нельзя заблокировать самого себя');
    if (userById(db, target) === undefined) throw notFound('Пользователь не найден');
    db.transaction(() => {
      addBlock(db, caller.userId, target);
      endFriendship(db, caller.userId, target);
      dropRequestsBetween(db, caller.userId, target);
    })();
    return blocksOf(db, caller.userId);
  });

  app.delete<UserParams>('/users/@me/blocks/:userId', async (request) => {
    const { caller } = request;
    removeBlock(db, caller.userId, request.params.userId);
    return blocksOf(db, caller.userId);
  });
}
