import type { Db } from '../db/database.js';
import { ApiError, badRequest, conflict, forbidden, notFound } from '../http/errors.js';
import { body, E_MAIL, ID, text } from '../http/schemas.js';
import { userByEmail, userById, userByTypedTag, type UserRow } from '../users/store.js';
import {
  addFriendRequest,
  areFriends,
  befriend,
  deleteOwnRequest,
  type FriendRequestRow,
  hasBlocked,
  incomingRequest,
  pendingRequest,
} from './store.js';

const TAG_PATTERN = /^(.+)#(\d{1,32})$/;

/** Whom a friend request is for: one of the three ways to name someone. */
export interface RecipientFields {
  user_id?: string;
  username?: string;
  email?: string;
}

// A name of 32 letters, "#" and 32 digits, with room for the spaces around them.
export const RECIPIENT = body({ user_id: ID, username: text(100), email: E_MAIL });

/** True when the body names the recipient by e-mail alone. */
export const isByEmail = (body: RecipientFields): boolean =>
  body.user_id === undefined && body.username === undefined && body.email !== undefined;

/** The recipient the body names, or none when nobody matches. */
export function findRecipientOrNone(db: Db, body: RecipientFields): UserRow | undefined {
  try {
    return findRecipient(db, body);
  } catch (error) {
    if (error instanceof ApiError && error.status === 404) return undefined;
    throw error;
  }
}

/** Runs a step whose refusal must not show, as it would tell what the caller may not learn. */
export function silently(step: () => unknown): void {
  try {
    step();
  } catch (error) {
    if (!(error instanceof ApiError)) throw error;
  }
}

/** The recipient named by e-mail, by "name#digits" or by id, whichever the body carries. */
export function findRecipient(db: Db, body: RecipientFields): UserRow {
  let recipient: UserRow | undefined;
  if (body.user_id !== undefined) {
    recipient = userById(db, body.user_id);
  } else if (body.username !== undefined) {
    const match = TAG_PATTERN.exec(body.username.trim());
    if (match === null) throw badRequest('Укажите имя в формате имя#0000');
    recipient = userByTypedTag(db, match[1]!.trim(), match[2]!);
  } else if (body.email !== undefined) {
    recipient = userByEmail(db, body.email);
  } else {
    throw badRequest('Укажите e-mail, имя#0000 или id пользователя');
  }
  if (recipient === undefined) throw notFound('Пользователь не найден');
  return recipient;
}

/**
 * Creates a pending request. One to someone who blocked the requester is made like any other and
 * never shown to them: a refusal would tell the requester about the block.
 */
export function createFriendRequest(db: Db, requesterId: string, recipient: UserRow): FriendRequestRow {
  if (recipient.id === requesterId) throw badRequest('Нельзя добавить в друзья самого себя');
  if (hasBlocked(db, requesterId, recipient.id)) {
    throw forbidden('Нельзя отправить заявку этому пользователю');
  }
  if (areFriends(db, requesterId, recipient.id)) throw conflict('Вы уже друзья');
  if (pendingRequest(db, requesterId, recipient.id) !== undefined) throw conflict('Заявка уже отправлена');
  if (pendingRequest(db, recipient.id, requesterId) !== undefined) {
    throw conflict('Этот пользователь уже отправил вам заявку — примите её');
  }
  addFriendRequest(db, requesterId, recipient.id);
  return pendingRequest(db, requesterId, recipient.id)!;
}

export function acceptFriendRequest(db: Db, userId: string, requestId: string): void {
  const request = incomingRequest(db, userId, requestId);
  // A request from someone the user blocked is one they never saw.
  if (request !== undefined && hasBlocked(db, userId, request.requester_id))
    throw notFound('Заявка не найдена');
  if (request === undefined) throw notFound('Заявка не найдена');
  befriend(db, request);
}

/** Declines an incoming request or cancels an outgoing one. */
export function deleteFriendRequest(db: Db, userId: string, requestId: string): void {
  if (!deleteOwnRequest(db, userId, requestId)) throw notFound('Заявка не найдена');
}
