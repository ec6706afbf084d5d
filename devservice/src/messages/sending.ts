import type { ChannelAccess } from '../channels/access.js';
import type { ServiceContext } from '../context.js';
import type { Db } from '../db/database.js';
import { ApiError, badRequest, conflict, forbidden } from '../http/errors.js';
import { nowIso } from '../http/ids.js';
import { requirePermission } from '../servers/access.js';
import { hasPermission, Permission } from '../servers/permissions.js';
import { sendToChannelReaders } from './fanout.js';
import { memberRestrictions } from '../servers/store.js';
import {
  insertMessage,
  lastOwnMessageAt,
  messageById,
  messageByNonce,
  messageRecord,
  type MessageRecord,
} from './store.js';
import { checkAttachments, checkContent, type NewMessageFields } from './validation.js';

export function isTimedOut(db: Db, serverId: string, userId: string): boolean {
  const until = memberRestrictions(db, serverId, userId)?.timeout_until;
  return Boolean(until && until > nowIso());
}

export function refuseDuringTimeout(ctx: ServiceContext, serverId: string, userId: string): void {
  if (isTimedOut(ctx.db, serverId, userId)) {
    throw forbidden('Вы в тайм-ауте и пока не можете писать сообщения и ставить реакции');
  }
}

function refuseDuringSlowMode(ctx: ServiceContext, access: ChannelAccess): void {
  const seconds = access.channel.slowmode_seconds;
  const exempt =
    hasPermission(access.member.mask, Permission.MANAGE_MESSAGES) ||
    hasPermission(access.member.mask, Permission.MANAGE_CHANNELS);
  if (seconds <= 0 || exempt) return;
  const last = lastOwnMessageAt(ctx.db, access.channel.id, access.member.userId);
  if (last === undefined) return;
  const waitMs = Date.parse(last) + seconds * 1000 - Date.now();
  if (waitMs > 0) {
    throw new ApiError(
      429,
      `Медленный режим: следующее сообщение можно отправить через ${Math.ceil(waitMs / 1000)} с`,
    );
  }
}

function checkReply(ctx: ServiceContext, channelId: string, value: string | null | undefined): string | null {
  if (value === undefined || value === null) return null;
  const reply = messageById(ctx.db, value);
  if (reply === undefined || reply.channel_id !== channelId) {
    throw badRequest('Ответить можно только на сообщение из этого канала');
  }
  return reply.id;
}

/**
 * Posts a message; a repeated `client_nonce` answers the message the first attempt created. `origin`
 * is where the sender reached this service, the start of its uploads' addresses.
 */
export async function sendMessage(
  ctx: ServiceContext,
  access: ChannelAccess,
  body: NewMessageFields,
  origin: string,
): Promise<MessageRecord> {
  const { channel, member } = access;
  if (channel.channel_type === 'category') throw badRequest('В категорию нельзя писать');
  requirePermission(member, Permission.READ_MESSAGES);
  requirePermission(member, Permission.SEND_MESSAGES);
  const nonce = body.client_nonce ?? null;
  const attachments = checkAttachments(ctx.db, origin, body.attachments);
  const content = checkContent(body.content, attachments.length > 0);
  // What depends on earlier writes (a repeated nonce, slow mode) is checked inside the batch, so a
  // retry sent twice at once still makes one message.
  const sent = await ctx.writes.run(() => {
    if (nonce !== null) {
      const earlier = messageByNonce(ctx.db, member.userId, nonce);
      if (earlier !== undefined && earlier.channel_id === channel.id) {
        return { record: messageRecord(ctx.db, earlier), isNew: false };
      }
      if (earlier !== undefined) throw conflict('Этот client_nonce уже использован');
    }
    refuseDuringTimeout(ctx, channel.server_id, member.userId);
    const replyTo = checkReply(ctx, channel.id, body.reply_to_message_id);
    refuseDuringSlowMode(ctx, access);
    const record = insertMessage(ctx.db, {
      channelId: channel.id,
      authorId: member.userId,
      content,
      replyTo,
      clientNonce: nonce,
      attachments,
    });
    return { record, isNew: true };
  });
  if (sent.isNew) sendToChannelReaders(ctx, channel, 'message.create', { message: sent.record });
  return sent.record;
}
