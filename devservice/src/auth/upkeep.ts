import type { FastifyInstance } from 'fastify';
import type { ServiceContext } from '../context.js';
import { dropExpiredSessions, sessionExists } from './store.js';

const UPKEEP_INTERVAL_MS = 60 * 1000;

/** Removes expired sessions, access tokens and reset tokens, and ends the connections of ended sessions. */
function sweepSessions(ctx: ServiceContext): void {
  const { db, gateway } = ctx;
  dropExpiredSessions(db);
  gateway.closeEndedSessions((sessionId) => !sessionExists(db, sessionId));
}

declare module 'fastify' {
  interface FastifyInstance {
    /** Runs the session sweep now rather than at its next minute. */
    sweepSessions(): void;
  }
}

/** Runs the sweep at start and every minute until the service closes. */
export function startSessionUpkeep(app: FastifyInstance, ctx: ServiceContext): void {
  const sweep = () => sweepSessions(ctx);
  sweep();
  const timer = setInterval(sweep, UPKEEP_INTERVAL_MS);
  timer.unref();
  app.decorate('sweepSessions', sweep);
  app.addHook('onClose', async () => clearInterval(timer));
}
