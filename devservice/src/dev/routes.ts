import type { FastifyInstance } from 'fastify';
import type { ServiceContext } from '../context.js';
import { booleanField, objectBody } from '../http/body.js';
import { notFound } from '../http/errors.js';
import { requireCaller } from '../http/guard.js';
import { presenceAudience } from '../users/presence.js';

type FlagParams = { Params: { id: string } };

// Verification badges are granted by staff on the hosted service; in development mode these routes
// stand in for that tool so the badges and their live frames can be tried locally.
export function registerDevRoutes(app: FastifyInstance, ctx: ServiceContext): void {
  if (!ctx.config.devMode) return;
  const { db, gateway } = ctx;

  app.put<FlagParams>('/dev/users/:id/verified', async (request, reply) => {
    requireCaller(db, request);
    const verified = booleanField(objectBody(request.body), 'verified', 'Укажите verified');
    const changed = db.prepare('UPDATE users SET verified = ? WHERE id = ? AND verified != ?');
    const result = changed.run(verified ? 1 : 0, request.params.id, verified ? 1 : 0);
    if (db.prepare('SELECT 1 FROM users WHERE id = ?').get(request.params.id) === undefined) {
      throw notFound('Пользователь не найден');
    }
    if (result.changes > 0) {
      const audience = [request.params.id, ...presenceAudience(db, request.params.id)];
      gateway.send(audience, { op: 'user.verified', d: { user_id: request.params.id, verified } });
    }
    return reply.code(204).send();
  });

  app.put<FlagParams>('/dev/servers/:id/verified', async (request, reply) => {
    requireCaller(db, request);
    const verified = booleanField(objectBody(request.body), 'verified', 'Укажите verified');
    const result = db
      .prepare('UPDATE servers SET verified = ? WHERE id = ? AND verified != ?')
      .run(verified ? 1 : 0, request.params.id, verified ? 1 : 0);
    if (db.prepare('SELECT 1 FROM servers WHERE id = ?').get(request.params.id) === undefined) {
      throw notFound('Сервер не найден');
    }
    if (result.changes > 0) {
      const members = db
        .prepare('SELECT user_id FROM members WHERE server_id = ?')
        .all(request.params.id) as {
        user_id: string;
      }[];
      gateway.send(
        members.map((member) => member.user_id),
        { op: 'server.verified', d: { server_id: request.params.id, verified } },
      );
    }
    return reply.code(204).send();
  });
}
