import type { FastifyInstance } from 'fastify';
import type { ServiceContext } from '../context.js';
import { nullableString, objectBody } from '../http/body.js';
import { badRequest, notFound } from '../http/errors.js';
import { requireCaller } from '../http/guard.js';
import { presenceAudience, readPresence } from './presence.js';
import { updateProfile } from './profile.js';
import { userById, userRecord, type UserRow } from './store.js';

export function registerUserRoutes(app: FastifyInstance, ctx: ServiceContext): void {
  const { db, gateway } = ctx;
  const signedInUser = (userId: string): UserRow => {
    const user = userById(db, userId);
    if (user === undefined) throw notFound('Пользователь не найден');
    return user;
  };

  app.get('/users/@me', async (request) => {
    const caller = requireCaller(db, request);
    return userRecord(db, signedInUser(caller.userId), { withEmail: true });
  });

  app.patch('/users/@me', async (request) => {
    const caller = requireCaller(db, request);
    updateProfile(db, signedInUser(caller.userId), objectBody(request.body));
    return userRecord(db, signedInUser(caller.userId), { withEmail: true });
  });

  app.post('/users/@me/presence', async (request, reply) => {
    const caller = requireCaller(db, request);
    const body = objectBody(request.body);
    const user = signedInUser(caller.userId);
    const { activityName, streaming, status } = readPresence(body, user.presence_status);
    db.prepare('UPDATE users SET activity_name = ?, streaming = ?, presence_status = ? WHERE id = ?').run(
      activityName,
      streaming ? 1 : 0,
      status,
      caller.userId,
    );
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
  });

  app.put('/users/@me/server-tag', async (request, reply) => {
    const caller = requireCaller(db, request);
    const serverId = nullableString(objectBody(request.body), 'server_id', 'Некорректный сервер');
    if (serverId !== null) {
      const server = db
        .prepare(
          'SELECT s.tag FROM servers s JOIN members m ON m.server_id = s.id WHERE s.id = ? AND m.user_id = ?',
        )
        .get(serverId, caller.userId) as { tag: string | null } | undefined;
      if (server === undefined) throw notFound('Сервер не найден');
      if (!server.tag) throw badRequest('У этого сервера нет тега');
    }
    db.prepare('UPDATE users SET server_tag_id = ? WHERE id = ?').run(serverId, caller.userId);
    return reply.code(204).send();
  });

  app.get<{ Params: { userId: string } }>('/users/:userId', async (request) => {
    const user = userById(db, request.params.userId);
    if (user === undefined) throw notFound('Пользователь не найден');
    return userRecord(db, user, { withEmail: false });
  });
}
