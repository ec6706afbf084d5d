// Every client asks for its mention counts after each message it receives. Finding them again in a
// channel's history made each answer cost as much as the history is long, so the service keeps them
// instead: one row per reader and message that mentions them and that they have not read yet (a
// member has read a channel up to their own last message in it). A message naming everyone is one
// row for its channel, else a server of many members would write as many rows for each.
import { channelById, channelReaders, type ChannelRow } from '../channels/store.js';
import type { Db } from '../db/database.js';
import {
  addMassMention,
  addUnreadMention,
  clearUnreadMentions,
  forgetMessageMentions,
  lastOwnSeq,
  type MessageRow,
  possiblyMentioningMessages,
  roleHolderIds,
} from './store.js';

const BROADCAST_MENTIONS = ['@everyone', '@here'];
const USER_MENTION = /<@([^&<>\s][^<>\s]*)>/g;
const ROLE_MENTION = /<@&([^<>\s]+)>/g;

function tokenIds(text: string, pattern: RegExp): Set<string> {
  return new Set([...text.matchAll(pattern)].map((match) => match[1]!));
}

const namesEveryone = (content: string): boolean =>
  BROADCAST_MENTIONS.some((token) => content.toLowerCase().includes(token));

/** Readers of the channel whom the text names, by id or by role; ids compare in lower case. */
function mentionedReaders(db: Db, channel: ChannelRow, content: string): readonly string[] {
  const text = content.toLowerCase();
  const readers = channelReaders(db, channel);
  const named = tokenIds(text, USER_MENTION);
  for (const roleId of tokenIds(text, ROLE_MENTION)) {
    roleHolderIds(db, channel.server_id, roleId).forEach((holder) => named.add(holder.toLowerCase()));
  }
  if (named.size === 0) return [];
  return readers.filter((userId) => named.has(userId.toLowerCase()));
}

function addMentions(db: Db, message: MessageRow, onlyUnread: boolean): void {
  // Most messages name nobody: they cost no look-up.
  if (message.system_kind !== null || message.deleted_at !== null || !message.content.includes('@')) return;
  const channel = channelById(db, message.channel_id);
  if (channel === undefined) return;
  // Naming everyone costs one row, not one per reader, and covers anyone also named by id or role.
  if (namesEveryone(message.content)) return addMassMention(db, message);
  for (const userId of mentionedReaders(db, channel, message.content)) {
    if (userId === message.author_id) continue;
    if (onlyUnread && lastOwnSeq(db, channel.id, userId) > message.seq) continue;
    addUnreadMention(db, userId, channel.id, message.seq);
  }
}

/** A new message: its author has read the channel, and the readers it mentions have one more unread. */
export function recordNewMessage(db: Db, message: MessageRow): void {
  clearUnreadMentions(db, message.author_id, message.channel_id);
  // Nobody but the author has written after a message that was just written.
  addMentions(db, message, false);
}

/** An edited message mentions whom its new text names, among those who had not read past it. */
export function recountEditedMessage(db: Db, message: MessageRow): void {
  forgetMessageMentions(db, message.seq);
  addMentions(db, message, true);
}

/** Fills the table from the history once, for a database written before it existed. */
export function rebuildUnreadMentions(db: Db): void {
  const candidates = possiblyMentioningMessages(db);
  db.transaction(() => candidates.forEach((message) => addMentions(db, message, true)))();
}
