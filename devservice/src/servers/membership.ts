import type { Db } from '../db/database.js';
import { badRequest } from '../http/errors.js';
import { serverCountOf } from './store.js';

export const MAX_SERVERS_PER_USER = 100;

/** Refuses a user already in as many servers as allowed, before they create or join one more. */
export function requireRoomForServer(db: Db, userId: string): void {
  if (serverCountOf(db, userId) >= MAX_SERVERS_PER_USER) {
    throw badRequest(`Можно состоять не больше чем в ${MAX_SERVERS_PER_USER} серверах`);
  }
}
