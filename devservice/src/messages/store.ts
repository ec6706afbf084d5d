import type { Db } from '../db/database.js';
import { newId, newTimeOrderedId, nowIso } from '../http/ids.js';
import { recordNewMessage } from './unreadMentions.js';

export interface MessageRow {
  seq: number;
  id: string;
  channel_id: string;
  author_id: string;
  reply_to_message_id: string | null;
  content: string;
  system_kind: string | null;
  client_nonce: string | null;
  created_at: string;
  updated_at: string | null;
  deleted_at: string | null;
}

export interface NewAttachment {
  file_name: string;
  content_type: string;
  size_bytes: number;
  storage_url: string;
  kind: string;
}

interface AttachmentRow extends NewAttachment {
  id: string;
  message_id: string;
}

export const LIST_LIMIT = 100;

export function messageById(db: Db, id: string): MessageRow | undefined {
  return db.prepare('SELECT * FROM messages WHERE id = ? AND deleted_at IS NULL').get(id) as
    MessageRow | undefined;
}

export function messageByNonce(db: Db, authorId: string, nonce: string): MessageRow | undefined {
  return db
    .prepare('SELECT * FROM messages WHERE author_id = ? AND client_nonce = ?')
    .get(authorId, nonce) as MessageRow | undefined;
}

function attachmentsByMessage(db: Db, messageIds: readonly string[]): Map<string, AttachmentRow[]> {
  const byMessage = new Map<string, AttachmentRow[]>();
  if (messageIds.length === 0) return byMessage;
  // A single message (every send and edit) takes the plain indexed lookup.
  const rows = (
    messageIds.length === 1
      ? db.prepare('SELECT * FROM attachments WHERE message_id = ? ORDER BY position').all(messageIds[0])
      : db
          .prepare(
            `SELECT * FROM attachments WHERE message_id IN (SELECT value FROM json_each(?))
             ORDER BY message_id, position`,
          )
          .all(JSON.stringify(messageIds))
  ) as AttachmentRow[];
  for (const row of rows) {
    const list = byMessage.get(row.message_id) ?? [];
    list.push(row);
    byMessage.set(row.message_id, list);
  }
  return byMessage;
}

function toRecord(message: MessageRow, attachments: readonly AttachmentRow[]) {
  return {
    id: message.id,
    channel_id: message.channel_id,
    author_id: message.author_id,
    reply_to_message_id: message.reply_to_message_id,
    content: message.content,
    system_kind: message.system_kind,
    attachments: attachments.map(({ id, file_name, content_type, size_bytes, storage_url, kind }) => ({
      id,
      file_name,
      content_type,
      size_bytes,
      storage_url,
      kind,
    })),
    created_at: message.created_at,
    updated_at: message.updated_at,
    deleted_at: message.deleted_at,
  };
}

export type MessageRecord = ReturnType<typeof toRecord>;

export function messageRecords(db: Db, messages: readonly MessageRow[]): MessageRecord[] {
  const attachments = attachmentsByMessage(
    db,
    messages.map((message) => message.id),
  );
  return messages.map((message) => toRecord(message, attachments.get(message.id) ?? []));
}

export const messageRecord = (db: Db, message: MessageRow): MessageRecord =>
  messageRecords(db, [message])[0]!;

export function latestMessages(db: Db, channelId: string): MessageRow[] {
  return db
    .prepare('SELECT * FROM messages WHERE channel_id = ? AND deleted_at IS NULL ORDER BY seq DESC LIMIT ?')
    .all(channelId, LIST_LIMIT) as MessageRow[];
}

export interface NewMessage {
  channelId: string;
  authorId: string;
  content: string;
  replyTo?: string | null;
  systemKind?: string | null;
  clientNonce?: string | null;
  attachments?: readonly NewAttachment[];
}

/** Writes a message and its attachments; the record is made from what was written, not read back. */
export function insertMessage(db: Db, message: NewMessage): MessageRecord {
  const row: MessageRow = {
    seq: 0,
    id: newTimeOrderedId(),
    channel_id: message.channelId,
    author_id: message.authorId,
    reply_to_message_id: message.replyTo ?? null,
    content: message.content,
    system_kind: message.systemKind ?? null,
    client_nonce: message.clientNonce ?? null,
    created_at: nowIso(),
    updated_at: null,
    deleted_at: null,
  };
  const attachments: AttachmentRow[] = (message.attachments ?? []).map((attachment) => ({
    ...attachment,
    id: newId(),
    message_id: row.id,
  }));
  return db.transaction(() => {
    const inserted = db
      .prepare(
        `INSERT INTO messages (id, channel_id, author_id, reply_to_message_id, content, system_kind, client_nonce, created_at)
         VALUES (?, ?, ?, ?, ?, ?, ?, ?)`,
      )
      .run(
        row.id,
        row.channel_id,
        row.author_id,
        row.reply_to_message_id,
        row.content,
        row.system_kind,
        row.client_nonce,
        row.created_at,
      );
    row.seq = Number(inserted.lastInsertRowid);
    const insertAttachment = db.prepare(
      `INSERT INTO attachments (id, message_id, position, file_name, content_type, size_bytes, storage_url, kind)
       VALUES (?, ?, ?, ?, ?, ?, ?, ?)`,
    );
    attachments.forEach((attachment, position) =>
      insertAttachment.run(
        attachment.id,
        row.id,
        position,
        attachment.file_name,
        attachment.content_type,
        attachment.size_bytes,
        attachment.storage_url,
        attachment.kind,
      ),
    );
    recordNewMessage(db, row);
    return toRecord(row, attachments);
  })();
}

export function attachmentCount(db: Db, messageId: string): number {
  return db
    .prepare('SELECT COUNT(*) AS n FROM attachments WHERE message_id = ?')
    .pluck()
    .get(messageId) as number;
}

export function setMessageContent(db: Db, messageId: string, content: string): void {
  db.prepare('UPDATE messages SET content = ?, updated_at = ? WHERE id = ?').run(
    content,
    nowIso(),
    messageId,
  );
}

/** Marks the message deleted and drops its pins and reactions; the caller holds the transaction. */
export function markMessageDeleted(db: Db, messageId: string, deletedAt: string): void {
  db.prepare('UPDATE messages SET deleted_at = ? WHERE id = ?').run(deletedAt, messageId);
  db.prepare('DELETE FROM pins WHERE message_id = ?').run(messageId);
  db.prepare('DELETE FROM reactions WHERE message_id = ?').run(messageId);
}

/** When the user last wrote an ordinary message in the channel. */
export function lastOwnMessageAt(db: Db, channelId: string, userId: string): string | undefined {
  const last = db
    .prepare(
      `SELECT created_at FROM messages WHERE channel_id = ? AND author_id = ? AND system_kind IS NULL
       ORDER BY seq DESC LIMIT 1`,
    )
    .get(channelId, userId) as { created_at: string } | undefined;
  return last?.created_at;
}

export function pinnedMessages(db: Db, channelId: string): MessageRow[] {
  return db
    .prepare(
      `SELECT m.* FROM pins p JOIN messages m ON m.id = p.message_id
       WHERE p.channel_id = ? AND m.deleted_at IS NULL ORDER BY p.rowid DESC`,
    )
    .all(channelId) as MessageRow[];
}

export function reactionCounts(db: Db, messageId: string, userId: string, emoji?: string) {
  return db
    .prepare(
      `SELECT emoji_name, COUNT(*) AS count, MAX(user_id = ?) AS mine FROM reactions
       WHERE message_id = ? AND (? IS NULL OR emoji_name = ?)
       GROUP BY emoji_name ORDER BY MIN(rowid)`,
    )
    .all(userId, messageId, emoji ?? null, emoji ?? null) as {
    emoji_name: string;
    count: number;
    mine: number;
  }[];
}

export function reactionUsers(db: Db, messageId: string, emoji: string) {
  return db
    .prepare(
      `SELECT u.username, u.discriminator FROM reactions r JOIN users u ON u.id = r.user_id
       WHERE r.message_id = ? AND r.emoji_name = ? ORDER BY r.rowid`,
    )
    .all(messageId, emoji);
}

/** The distinct emoji on a message. */
export function reactionEmojiOf(db: Db, messageId: string): string[] {
  const rows = db
    .prepare('SELECT DISTINCT emoji_name FROM reactions WHERE message_id = ?')
    .all(messageId) as {
    emoji_name: string;
  }[];
  return rows.map((row) => row.emoji_name);
}

export function addReaction(db: Db, messageId: string, userId: string, emoji: string): void {
  db.prepare(
    'INSERT OR IGNORE INTO reactions (message_id, user_id, emoji_name, created_at) VALUES (?, ?, ?, ?)',
  ).run(messageId, userId, emoji, nowIso());
}

export function removeReaction(db: Db, messageId: string, userId: string, emoji: string): void {
  db.prepare('DELETE FROM reactions WHERE message_id = ? AND user_id = ? AND emoji_name = ?').run(
    messageId,
    userId,
    emoji,
  );
}

/** Members of the server holding the role, its id compared in lower case. */
export function roleHolderIds(db: Db, serverId: string, lowerRoleId: string): string[] {
  return db
    .prepare('SELECT user_id FROM member_roles WHERE server_id = ? AND lower(role_id) = ?')
    .pluck()
    .all(serverId, lowerRoleId) as string[];
}

export function lastOwnSeq(db: Db, channelId: string, userId: string): number {
  const row = db
    .prepare('SELECT MAX(seq) AS seq FROM messages WHERE channel_id = ? AND author_id = ?')
    .get(channelId, userId) as { seq: number | null };
  return row.seq ?? 0;
}

export function addUnreadMention(db: Db, userId: string, channelId: string, messageSeq: number): void {
  db.prepare('INSERT OR IGNORE INTO unread_mentions (user_id, channel_id, message_seq) VALUES (?, ?, ?)').run(
    userId,
    channelId,
    messageSeq,
  );
}

export function clearUnreadMentions(db: Db, userId: string, channelId: string): void {
  db.prepare('DELETE FROM unread_mentions WHERE user_id = ? AND channel_id = ?').run(userId, channelId);
}

export function forgetMessageMentions(db: Db, messageSeq: number): void {
  db.prepare('DELETE FROM unread_mentions WHERE message_seq = ?').run(messageSeq);
  db.prepare('DELETE FROM mass_mentions WHERE message_seq = ?').run(messageSeq);
}

export function addMassMention(db: Db, message: MessageRow): void {
  db.prepare(
    'INSERT OR IGNORE INTO mass_mentions (channel_id, message_seq, author_id, created_at) VALUES (?, ?, ?, ?)',
  ).run(message.channel_id, message.seq, message.author_id, message.created_at);
}

type ChannelCount = { channel_id: string; count: number };

/**
 * Unread mentions per channel, for channels the user may still read (checked by the caller): the
 * messages naming the user, and those naming everyone that others wrote in the user's servers since
 * the user joined and after the user's own last message in that channel.
 */
export function unreadMentionCounts(db: Db, userId: string): ChannelCount[] {
  const named = db
    .prepare(
      'SELECT channel_id, COUNT(*) AS count FROM unread_mentions WHERE user_id = ? GROUP BY channel_id',
    )
    .all(userId) as ChannelCount[];
  const everyone = db
    .prepare(
      `SELECT mm.channel_id, COUNT(*) AS count FROM members m
       JOIN channels c ON c.server_id = m.server_id
       JOIN mass_mentions mm ON mm.channel_id = c.id
       WHERE m.user_id = @user AND mm.author_id != @user AND mm.created_at >= m.joined_at
         AND mm.message_seq > COALESCE(
           (SELECT MAX(own.seq) FROM messages own WHERE own.channel_id = c.id AND own.author_id = @user), 0)
       GROUP BY mm.channel_id`,
    )
    .all({ user: userId }) as ChannelCount[];
  const counts = new Map(named.map((row) => [row.channel_id, row.count]));
  for (const row of everyone) counts.set(row.channel_id, (counts.get(row.channel_id) ?? 0) + row.count);
  return [...counts].map(([channelId, count]) => ({ channel_id: channelId, count }));
}

/** Live messages whose text may mention someone, oldest first. */
export function possiblyMentioningMessages(db: Db): MessageRow[] {
  return db
    .prepare(
      `SELECT * FROM messages WHERE deleted_at IS NULL AND system_kind IS NULL
         AND (content LIKE '%<@%' OR content LIKE '%@everyone%' OR content LIKE '%@here%')
       ORDER BY seq`,
    )
    .all() as MessageRow[];
}

export function addPin(db: Db, channelId: string, messageId: string): boolean {
  return (
    db
      .prepare('INSERT OR IGNORE INTO pins (channel_id, message_id, pinned_at) VALUES (?, ?, ?)')
      .run(channelId, messageId, nowIso()).changes > 0
  );
}

export function removePin(db: Db, channelId: string, messageId: string): boolean {
  return (
    db.prepare('DELETE FROM pins WHERE channel_id = ? AND message_id = ?').run(channelId, messageId).changes >
    0
  );
}
