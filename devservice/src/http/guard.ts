import type { FastifyRequest } from 'fastify';
import { sessionByAccessToken } from '../auth/sessions.js';
import type { Db } from '../db/database.js';
import { unauthorized } from './errors.js';

export interface Caller {
  userId: string;
  sessionId: string;
}

export function bearerToken(request: FastifyRequest): string | undefined {
  const header = request.headers.authorization;
  if (header === undefined) return undefined;
  const match = /^Bearer\s+(\S+)$/i.exec(header);
  return match?.[1];
}

/** The signed-in caller, or 401 for a missing, unknown or expired access token. */
export function requireCaller(db: Db, request: FastifyRequest): Caller {
  const token = bearerToken(request);
  const session = token === undefined ? undefined : sessionByAccessToken(db, token);
  if (session === undefined) throw unauthorized();
  return { userId: session.user_id, sessionId: session.id };
}
