import websocket from '@fastify/websocket';
import type { FastifyInstance } from 'fastify';
import type { ServiceContext } from '../context.js';
import { query, text } from '../http/schemas.js';
import { OVER_CAPACITY, SESSION_ENDED } from './hub.js';

const PING_INTERVAL_MS = 30_000;

/**
 * The signed-in user and session a live access token stands for. The app hands the check in, so the
 * transport knows nothing of sessions.
 */
export type TokenCheck = (accessToken: string) => { userId: string; sessionId: string } | undefined;

// The gateway only pushes: anything a client sends is ignored, and connections that stop answering
// pings are dropped so their user is reported offline.
export async function registerGateway(
  app: FastifyInstance,
  ctx: ServiceContext,
  callerOfToken: TokenCheck,
): Promise<void> {
  await app.register(websocket, { options: { maxPayload: 4096 } });
  app.get<{ Querystring: { token?: string } }>(
    '/ws',
    { websocket: true, schema: { querystring: query({ token: text(256) }) } },
    (socket, request) => {
      const token = request.query.token;
      const caller = typeof token === 'string' ? callerOfToken(token) : undefined;
      if (caller === undefined) {
        socket.close(SESSION_ENDED, 'invalid token');
        return;
      }
      const { userId } = caller;
      if (!ctx.gateway.hasRoomFor(userId)) {
        socket.close(OVER_CAPACITY, 'too many connections');
        return;
      }
      let alive = true;
      socket.on('pong', () => {
        alive = true;
      });
      const ping = setInterval(() => {
        if (!alive) return socket.terminate();
        alive = false;
        socket.ping();
      }, PING_INTERVAL_MS);
      socket.on('close', () => {
        clearInterval(ping);
        ctx.gateway.remove(userId, socket);
      });
      socket.on('error', () => socket.terminate());
      ctx.gateway.add(userId, caller.sessionId, socket);
    },
  );
}
