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
