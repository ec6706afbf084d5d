import type { FastifyInstance } from 'fastify';
import type { ServiceContext } from '../context.js';
import { areFriends, isBlockedEitherWay } from '../friends/store.js';
import { fieldsOf } from '../http/body.js';
import { badRequest, conflict, forbidden, notFound } from '../http/errors.js';
import { LIST_LIMIT } from '../messages/store.js';
import { body, ID, list, saying, text } from '../http/schemas.js';
import { checkContent, CLIENT_NONCE, CONTENT } from '../messages/validation.js';
import {
  createDm,
  dmById,
  dmMemberIds,
  dmIdOfPair,
  dmMessageByNonce,
  dmMessageRecord,
  dmRecord,
  dmsOf,
  groupCountOf,
  insertDmMessage,
  isDmMember,
  latestDmMessages,
  pairKey,
} from './store.js';

const ONLY_FRIENDS = 'Написать можно только другу';
const MAX_GROUP_FRIENDS = 9;
export const MAX_GROUPS_PER_USER = 100;
const GROUP_NAME_RULE = 'Название группы — от 1 до 64 символов';
const GROUP_SIZE_RULE = 'В группе — от 1 до 9 друзей';

const schemas = {
  open: body({ friend_id: ID }, ['friend_id']),
  group: body(
    {
      name: saying(GROUP_NAME_RULE, text(64)),
      // The caller may name themselves among the members; they are taken out below.
      member_ids: saying(GROUP_SIZE_RULE, list(ID, MAX_GROUP_FRIENDS + 1)),
    },
    ['name', 'member_ids'],
  ),
  message: body({ content: CONTENT, client_nonce: CLIENT_NONCE }),
};

type DmParams = { Params: { dmId: string } };

export function registerDmRoutes(app: FastifyInstance, ctx: ServiceContext): void {
  const { db } = ctx;

  const memberDm = (dmId: string, userId: string) => {
    const dm = dmById(db, dmId);
    if (dm === undefined || !isDmMember(db, dm.id, userId)) throw notFound('Диалог не найден');
    return dm;
  };

  app.get('/users/@me/dms', async (request) => {
    const { caller } = request;
    return dmsOf(db, caller.userId).map((dm) => dmRecord(db, dm, caller.userId));
  });

  app.post<{ Body: { friend_id: string } }>(
    '/users/@me/dms',
    { schema: { body: schemas.open } },
    async (request) => {
      const { caller } = request;
      const friendId = request.body.friend_id;
      if (!areFriends(db, caller.userId, friendId)) throw forbidden(ONLY_FRIENDS);
      const id =
        dmIdOfPair(db, pairKey(caller.userId, friendId)) ?? createDm(db, 'dm', '', [caller.userId, friendId]);
      return dmRecord(db, dmById(db, id)!, caller.userId);
    },
  );

  app.post<{ Body: { name: string; member_ids: string[] } }>(
    '/users/@me/group-dms',
    { schema: { body: schemas.group } },
    async (request) => {
      const { caller } = request;
      const name = request.body.name.trim();
      if (name.length < 1) throw badRequest(GROUP_NAME_RULE);
      const friendIds = [...new Set(request.body.member_ids)].filter((id) => id !== caller.userId);
      if (friendIds.length < 1 || friendIds.length > MAX_GROUP_FRIENDS) throw badRequest(GROUP_SIZE_RULE);
      if (!friendIds.every((id) => areFriends(db, caller.userId, id)))
        throw forbidden('В группу можно позвать только друзей');
      if (groupCountOf(db, caller.userId) >= MAX_GROUPS_PER_USER) {
        throw badRequest(`Можно состоять не больше чем в ${MAX_GROUPS_PER_USER} групповых чатах`);
      }
      const id = createDm(db, 'group', name, [caller.userId, ...friendIds]);
      return dmRecord(db, dmById(db, id)!, caller.userId);
    },
  );

  app.get<DmParams>('/users/@me/dms/:dmId/messages', async (request) => {
    const { caller } = request;
    const dm = memberDm(request.params.dmId, caller.userId);
    return latestDmMessages(db, dm.id, LIST_LIMIT).map(dmMessageRecord);
  });

  app.post<DmParams & { Body: { content?: string | null; client_nonce?: string | null } | null }>(
    '/users/@me/dms/:dmId/messages',
    { schema: { body: schemas.message } },
    async (request) => {
      const { caller } = request;
      const dm = memberDm(request.params.dmId, caller.userId);
      const body = fieldsOf(request.body);
      const nonce = body.client_nonce ?? null;
      if (nonce !== null) {
        const earlier = dmMessageByNonce(db, caller.userId, nonce);
        if (earlier !== undefined && earlier.dm_id === dm.id) return dmMessageRecord(earlier);
        if (earlier !== undefined) throw conflict('Этот client_nonce уже использован');
      }
      const content = checkContent(body.content, false);
      const others = dmMemberIds(db, dm.id).filter((id) => id !== caller.userId);
      if (dm.kind === 'dm' && others.some((id) => isBlockedEitherWay(db, caller.userId, id))) {
        throw forbidden('Нельзя написать этому пользователю');
      }
      // A conversation outlives the friendship it was opened under; writing into it does not.
      if (dm.kind === 'dm' && !others.every((id) => areFriends(db, caller.userId, id))) {
        throw forbidden(ONLY_FRIENDS);
      }
      const record = dmMessageRecord(
        insertDmMessage(db, { dmId: dm.id, authorId: caller.userId, content, nonce }),
      );
      // Every member's open clients, the author's other devices included, see the message at once.
      ctx.gateway.send(dmMemberIds(db, dm.id), {
        op: 'message.create',
        d: { message: { ...record, channel_id: dm.id } },
      });
      return record;
    },
  );
}
