// Every client asks for its mention counts after each message it receives. Finding them again in a
// channel's history made each answer cost as much as the history is long, so the service keeps them
// instead: one row per reader and message that mentions them and that they have not read yet (a
// member has read a channel up to their own last message in it).
import { channelById, channelReaders, type ChannelRow } from '../channels/store.js';
import type { Db } from '../db/database.js';
import type { MessageRow } from './store.js';

const BROADCAST_MENTIONS = ['@everyone', '@here'];
const USER_MENTION = /<@([^&<>\s][^<>\s]*)>/g;
const ROLE_MENTION = /<@&([^<>\s]+)>/g;

function tokenIds(text: string, pattern: RegExp): Set<string> {
  return new Set([...text.matchAll(pattern)].map((match) => match[1]!));
}

/** Readers of the channel whom the text names, by id, by role or all at once; ids compare in lower case. */
function mentionedReaders(db: Db, channel: ChannelRow, content: string): readonly string[] {
  const text = content.toLowerCase();
  const readers = channelReaders(db, channel);
  if (BROADCAST_MENTIONS.some((token) => text.includes(token))) return readers;
  const named = tokenIds(text, USER_MENTION);
  for (const roleId of tokenIds(text, ROLE_MENTION)) {
    const holders = db
      .prepare('SELECT user_id FROM member_roles WHERE server_id = ? AND lower(role_id) = ?')
      .all(channel.server_id, roleId) as { user_id: string }[];
    holders.forEach((holder) => named.add(holder.user_id.toLowerCase()));
  }
  if (named.size === 0) return [];
  return readers.filter((userId) => named.has(userId.toLowerCase()));
}

function lastOwnSeq(db: Db, channelId: string, userId: string): number {
  const row = db
    .prepare('SELECT MAX(seq) AS seq FROM messages WHERE channel_id = ? AND author_id = ?')
    .get(channelId, userId) as { seq: number | null };
  return row.seq ?? 0;
}

function addMentions(db: Db, message: MessageRow, onlyUnread: boolean): void {
  // Most messages name nobody: they cost no look-up.
  if (message.system_kind !== null || message.deleted_at !== null || !message.content.includes('@')) return;
  const channel = channelById(db, message.channel_id);
  if (channel === undefined) return;
  const insert = db.prepare(
    'INSERT OR IGNORE INTO unread_mentions (user_id, channel_id, message_seq) VALUES (?, ?, ?)',
  );
  for (const userId of mentionedReaders(db, channel, message.content)) {
    if (userId === message.author_id) continue;
    if (onlyUnread && lastOwnSeq(db, channel.id, userId) > message.seq) continue;
    insert.run(userId, channel.id, message.seq);
  }
}

/** A new message: its author has read the channel, and the readers it mentions have one more unread. */
export function recordNewMessage(db: Db, message: MessageRow): void {
  db.prepare('DELETE FROM unread_mentions WHERE user_id = ? AND channel_id = ?').run(
    message.author_id,
    message.channel_id,
  );
  // Nobody but the author has written after a message that was just written.
  addMentions(db, message, false);
}

/** An edited message mentions whom its new text names, among those who had not read past it. */
export function recountEditedMessage(db: Db, message: MessageRow): void {
  forgetMessageMentions(db, message.seq);
  addMentions(db, message, true);
}

export function forgetMessageMentions(db: Db, messageSeq: number): void {
  db.prepare('DELETE FROM unread_mentions WHERE message_seq = ?').run(messageSeq);
}

/** Unread mentions per channel, for channels the user may still read (checked by the caller). */
export function unreadMentionCounts(db: Db, userId: string): { channel_id: string; count: number }[] {
  return db
    .prepare(
      'SELECT channel_id, COUNT(*) AS count FROM unread_mentions WHERE user_id = ? GROUP BY channel_id',
    )
    .all(userId) as { channel_id: string; count: number }[];
}

/** Fills the table from the history once, for a database written before it existed. */
export function rebuildUnreadMentions(db: Db): void {
  const candidates = db
    .prepare(
      `SELECT * FROM messages WHERE deleted_at IS NULL AND system_kind IS NULL
         AND (content LIKE '%<@%' OR content LIKE '%@everyone%' OR content LIKE '%@here%')
       ORDER BY seq`,
    )
    .all() as MessageRow[];
  db.transaction(() => candidates.forEach((message) => addMentions(db, message, true)))();
}
