import type { Db } from '../db/database.js';
import { newId, nowIso } from '../http/ids.js';
import { userById, userLook, type UserRow } from '../users/store.js';

export interface FriendRequestRow {
  id: string;
  requester_id: string;
  recipient_id: string;
  created_at: string;
}

export function areFriends(db: Db, userId: string, otherId: string): boolean {
  return (
    db.prepare('SELECT 1 FROM friendships WHERE user_id = ? AND friend_id = ?').get(userId, otherId) !==
    undefined
  );
}

/** True when either user blocked the other. */
export function hasBlocked(db: Db, userId: string, otherId: string): boolean {
  return (
    db.prepare('SELECT 1 FROM blocks WHERE user_id = ? AND blocked_id = ?').get(userId, otherId) !== undefined
  );
}

export function isBlockedEitherWay(db: Db, userId: string, otherId: string): boolean {
  return (
    db
      .prepare(
        'SELECT 1 FROM blocks WHERE (user_id = ? AND blocked_id = ?) OR (user_id = ? AND blocked_id = ?)',
      )
      .get(userId, otherId, otherId, userId) !== undefined
  );
}

export function friendRecord(db: Db, friend: UserRow) {
  return {
    id: friend.id,
    username: friend.username,
    discriminator: friend.discriminator,
    ...userLook(db, friend),
  };
}

export function friendsOf(db: Db, userId: string) {
  const friends = db
    .prepare(
      `SELECT u.* FROM friendships f JOIN users u ON u.id = f.friend_id WHERE f.user_id = ?
       ORDER BY u.username COLLATE NOCASE, u.discriminator`,
    )
    .all(userId) as UserRow[];
  return friends.map((friend) => friendRecord(db, friend));
}

export function friendRequestRecord(db: Db, request: FriendRequestRow) {
  const requester = userById(db, request.requester_id)!;
  const recipient = userById(db, request.recipient_id)!;
  return {
    id: request.id,
    requester_id: requester.id,
    requester_username: requester.username,
    requester_discriminator: requester.discriminator,
    recipient_id: recipient.id,
    recipient_username: recipient.username,
    recipient_discriminator: recipient.discriminator,
  };
}

/** The user's outgoing requests and the incoming ones, leaving out those of people they blocked. */
export function friendRequestsOf(db: Db, userId: string) {
  const requests = db
    .prepare(
      `SELECT * FROM friend_requests
       WHERE requester_id = ?
          OR (recipient_id = ? AND requester_id NOT IN (SELECT blocked_id FROM blocks WHERE user_id = ?))
       ORDER BY created_at DESC, rowid DESC`,
    )
    .all(userId, userId, userId) as FriendRequestRow[];
  return requests.map((request) => friendRequestRecord(db, request));
}

export function blocksOf(db: Db, userId: string) {
  return db
    .prepare(
      `SELECT u.id, u.username, u.discriminator FROM blocks b JOIN users u ON u.id = b.blocked_id
       WHERE b.user_id = ? ORDER BY b.rowid`,
    )
    .all(userId) as { id: string; username: string; discriminator: string }[];
}

export function endFriendship(db: Db, userId: string, otherId: string): void {
  db.prepare(
    'DELETE FROM friendships WHERE (user_id = ? AND friend_id = ?) OR (user_id = ? AND friend_id = ?)',
  ).run(userId, otherId, otherId, userId);
}

export function dropRequestsBetween(db: Db, userId: string, otherId: string): void {
  db.prepare(
    'DELETE FROM friend_requests WHERE (requester_id = ? AND recipient_id = ?) OR (requester_id = ? AND recipient_id = ?)',
  ).run(userId, otherId, otherId, userId);
}

export function pendingRequest(
  db: Db,
  requesterId: string,
  recipientId: string,
): FriendRequestRow | undefined {
  return db
    .prepare('SELECT * FROM friend_requests WHERE requester_id = ? AND recipient_id = ?')
    .get(requesterId, recipientId) as FriendRequestRow | undefined;
}

export function incomingRequest(
  db: Db,
  recipientId: string,
  requestId: string,
): FriendRequestRow | undefined {
  return db
    .prepare('SELECT * FROM friend_requests WHERE id = ? AND recipient_id = ?')
    .get(requestId, recipientId) as FriendRequestRow | undefined;
}

export function addFriendRequest(db: Db, requesterId: string, recipientId: string): void {
  db.prepare(
    'INSERT INTO friend_requests (id, requester_id, recipient_id, created_at) VALUES (?, ?, ?, ?)',
  ).run(newId(), requesterId, recipientId, nowIso());
}

/** Both become friends of each other and the request is gone, in one commit. */
export function befriend(db: Db, request: FriendRequestRow): void {
  const now = nowIso();
  db.transaction(() => {
    const add = db.prepare(
      'INSERT OR IGNORE INTO friendships (user_id, friend_id, created_at) VALUES (?, ?, ?)',
    );
    add.run(request.requester_id, request.recipient_id, now);
    add.run(request.recipient_id, request.requester_id, now);
    db.prepare('DELETE FROM friend_requests WHERE id = ?').run(request.id);
  })();
}

/** Whether the user had that request, sent or received, to delete. */
export function deleteOwnRequest(db: Db, userId: string, requestId: string): boolean {
  return (
    db
      .prepare('DELETE FROM friend_requests WHERE id = ? AND (requester_id = ? OR recipient_id = ?)')
      .run(requestId, userId, userId).changes > 0
  );
}

export function addBlock(db: Db, userId: string, blockedId: string): void {
  db.prepare('INSERT OR IGNORE INTO blocks (user_id, blocked_id, created_at) VALUES (?, ?, ?)').run(
    userId,
    blockedId,
    nowIso(),
  );
}

export function removeBlock(db: Db, userId: string, blockedId: string): void {
  db.prepare('DELETE FROM blocks WHERE user_id = ? AND blocked_id = ?').run(userId, blockedId);
}

/** Of the given users, those who do not appear offline. */
export function visibleUserIds(db: Db, userIds: readonly string[]): string[] {
  const visible = db.prepare("SELECT 1 FROM users WHERE id = ? AND presence_status != 'offline'");
  return userIds.filter((id) => visible.get(id) !== undefined);
}
