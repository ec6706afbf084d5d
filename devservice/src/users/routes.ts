import type { FastifyInstance } from 'fastify';
import type { ServiceContext } from '../context.js';
import { fieldsOf } from '../http/body.js';
import { badRequest, notFound } from '../http/errors.js';
import { body, nullableText } from '../http/schemas.js';
import { originOf } from '../http/urls.js';
import { PRESENCE_CHANGE, type PresenceChange, readPresence } from './presence.js';
import { PROFILE_CHANGES, type ProfileChanges, updateProfile } from './profile.js';
import {
  presenceAudience,
  setPresence,
  setWornTag,
  tagOfOwnServer,
  userById,
  userRecord,
  type UserRow,
} from './store.js';

export function registerUserRoutes(app: FastifyInstance, ctx: ServiceContext): void {
  const { db, gateway } = ctx;
  const signedInUser = (userId: string): UserRow => {
    const user = userById(db, userId);
    if (user === undefined) throw notFound('Пользователь не найден');
    return user;
  };

  app.get('/users/@me', async (request) => {
    const { caller } = request;
    return userRecord(db, signedInUser(caller.userId), { withEmail: true });
  });

  app.patch<{ Body: ProfileChanges | null }>(
    '/users/@me',
    { schema: { body: PROFILE_CHANGES } },
    async (request) => {
      const { caller } = request;
      const wearer = { userId: caller.userId, origin: originOf(request) };
      updateProfile(db, signedInUser(caller.userId), fieldsOf(request.body), (field, value, current) =>
        ctx.checkPicture(wearer, field, value, current),
      );
      return userRecord(db, signedInUser(caller.userId), { withEmail: true });
    },
  );

  app.post<{ Body: PresenceChange | null }>(
    '/users/@me/presence',
    { schema: { body: PRESENCE_CHANGE } },
    async (request, reply) => {
      const { caller } = request;
      const user = signedInUser(caller.userId);
      const { activityName, streaming, status } = readPresence(fieldsOf(request.body), user.presence_status);
      setPresence(db, caller.userId, { activityName, streaming, status });
      const wasHidden = user.presence_status === 'offline';
      gateway.presence.run(`update:${caller.userId}`, () => {
        const audience = presenceAudience(db, caller.userId);
        // Coming back from "offline" while connected is the moment the others learn the user is online.
        if (wasHidden && status !== 'offline' && gateway.isOnline(caller.userId)) {
          gateway.send(audience, { op: 'presence.online', d: { user_id: caller.userId, online: true } });
        }
        // Someone who appears offline shows no game or stream either.
        const hidden = status === 'offline';
        gateway.send(audience, {
          op: 'presence.update',
          d: {
            user_id: caller.userId,
            activity_name: hidden ? null : activityName,
            streaming: hidden ? false : streaming,
            status,
          },
        });
      });
      return reply.code(204).send();
    },
  );

  app.put<{ Body: { server_id: string | null } }>(
    '/users/@me/server-tag',
    { schema: { body: body({ server_id: nullableText(128) }, ['server_id']) } },
    async (request, reply) => {
      const { caller } = request;
      const serverId = request.body.server_id;
      if (serverId !== null) {
        const tag = tagOfOwnServer(db, caller.userId, serverId);
        if (tag === undefined) throw notFound('Сервер не найден');
        if (!tag) throw badRequest('У этого сервера нет тега');
      }
      setWornTag(db, caller.userId, serverId);
      return reply.code(204).send();
    },
  );
}

/** Anyone's public profile, signed in or not. */
export function registerProfileLookup(app: FastifyInstance, ctx: ServiceContext): void {
  app.get<{ Params: { userId: string } }>('/users/:userId', async (request) => {
    const user = userById(ctx.db, request.params.userId);
    if (user === undefined) throw notFound('Пользователь не найден');
    return userRecord(ctx.db, user, { withEmail: false });
  });
}
