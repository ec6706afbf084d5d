import type { FastifyInstance } from 'fastify';
import type { ServiceContext } from '../context.js';
import { nowIso } from '../http/ids.js';

const UPKEEP_INTERVAL_MS = 60 * 1000;

/** Removes expired sessions, access tokens and reset tokens, and ends the connections of ended sessions. */
function sweepSessions(ctx: ServiceContext): void {
  const { db, gateway } = ctx;
  const now = nowIso();
  db.transaction(() => {
    db.prepare('DELETE FROM auth_sessions WHERE expires_at <= ?').run(now);
    db.prepare('DELETE FROM access_tokens WHERE expires_at <= ?').run(now);
    db.prepare('DELETE FROM password_resets WHERE expires_at <= ?').run(now);
  })();
  const live = db.prepare('SELECT 1 FROM auth_sessions WHERE id = ?');
  gateway.closeEndedSessions((sessionId) => live.get(sessionId) === undefined);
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
