import type { FastifyInstance, FastifyPluginAsync, FastifyRequest } from 'fastify';
import type { Db } from '../db/database.js';
import { unauthorized } from '../http/errors.js';
import { sessionByAccessToken } from './store.js';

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

function bearerToken(request: FastifyRequest): string | undefined {
  const header = request.headers.authorization;
  if (header === undefined) return undefined;
  const match = /^Bearer\s+(\S+)$/i.exec(header);
  return match?.[1];
}

/** Whom a live access token signs in; nobody for an unknown or expired one. */
export function callerOfToken(db: Db, accessToken: string): Caller | undefined {
  const session = sessionByAccessToken(db, accessToken);
  return session === undefined ? undefined : { userId: session.user_id, sessionId: session.id };
}

/** The signed-in caller, or 401 for a missing, unknown or expired access token. */
function requireCaller(db: Db, request: FastifyRequest): Caller {
  const token = bearerToken(request);
  const caller = token === undefined ? undefined : callerOfToken(db, token);
  if (caller === undefined) throw unauthorized();
  return caller;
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
