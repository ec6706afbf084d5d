import type { FastifyInstance, FastifyPluginAsync, FastifyRequest } from 'fastify';
import type { Db } from '../db/database.js';
import { unauthorized } from '../http/errors.js';
import { sessionByAccessToken } from './sessions.js';

export interface Caller {
  userId: string;
  sessionId: string;
}

declare module 'fastify' {
  interface FastifyRequest {
    /** The signed-in caller; set for every route of the signed-in scope before anything else runs. */
    caller: Caller;
  }
}

export function bearerToken(request: FastifyRequest): string | undefined {
  const header = request.headers.authorization;
  if (header === undefined) return undefined;
  const match = /^Bearer\s+(\S+)$/i.exec(header);
  return match?.[1];
}

/** The signed-in caller, or 401 for a missing, unknown or expired access token. */
function requireCaller(db: Db, request: FastifyRequest): Caller {
  const token = bearerToken(request);
  const session = token === undefined ? undefined : sessionByAccessToken(db, token);
  if (session === undefined) throw unauthorized();
  return { userId: session.user_id, sessionId: session.id };
}

/**
 * The routes `registerRoutes` adds answer 401 to a request without a live access token before its
 * body is read or checked; their handlers find the caller on `request.caller`.
 */
export function signedInScope(
  db: Db,
  registerRoutes: (scope: FastifyInstance) => Promise<void>,
): FastifyPluginAsync {
  return async (scope) => {
    scope.decorateRequest('caller', null as unknown as Caller);
    scope.addHook('onRequest', async (request) => {
      request.caller = requireCaller(db, request);
    });
    await registerRoutes(scope);
  };
}
