import type { FastifyInstance } from 'fastify';
import type { ServiceContext } from '../context.js';
import { forbidden, notFound } from '../http/errors.js';
import { body, boolean } from '../http/schemas.js';
import { memberIdsOf, serverById, setServerVerified } from '../servers/store.js';
import { presenceAudience, setUserVerified, userById } from '../users/store.js';

type FlagParams = { Params: { id: string }; Body: { verified: boolean } };

const FLAG = { schema: { body: body({ verified: boolean }, ['verified']) } };

// Verification badges are granted by staff on the hosted service; in development mode these routes
// stand in for that tool so the badges and their live frames can be tried locally. Even then a user
// changes only their own badge and an owner only their server's, so nobody marks someone else.
export function registerDevRoutes(app: FastifyInstance, ctx: ServiceContext): void {
  if (!ctx.config.devMode) return;
  const { db, gateway } = ctx;

  app.put<FlagParams>('/dev/users/:id/verified', FLAG, async (request, reply) => {
    const { caller } = request;
    const { verified } = request.body;
    const user = userById(db, request.params.id);
    if (user === undefined) throw notFound('Пользователь не найден');
    if (user.id !== caller.userId) throw forbidden('Можно менять только свою отметку');
    if (user.verified !== (verified ? 1 : 0)) {
      setUserVerified(db, user.id, verified);
      const audience = [user.id, ...presenceAudience(db, user.id)];
      gateway.send(audience, { op: 'user.verified', d: { user_id: user.id, verified } });
    }
    return reply.code(204).send();
  });

  app.put<FlagParams>('/dev/servers/:id/verified', FLAG, async (request, reply) => {
    const { caller } = request;
    const { verified } = request.body;
    const server = serverById(db, request.params.id);
    if (server === undefined) throw notFound('Сервер не найден');
    if (server.owner_id !== caller.userId) throw forbidden('Отметку сервера меняет только его владелец');
    if (server.verified !== (verified ? 1 : 0)) {
      setServerVerified(db, server.id, verified);
      gateway.send(memberIdsOf(db, server.id), {
        op: 'server.verified',
        d: { server_id: server.id, verified },
      });
    }
    return reply.code(204).send();
  });
}
