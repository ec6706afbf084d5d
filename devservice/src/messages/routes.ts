import type { FastifyInstance } from 'fastify';
import { requireChannel } from '../channels/access.js';
import type { ServiceContext } from '../context.js';
import { fieldsOf } from '../http/body.js';
import { badRequest, forbidden, notFound } from '../http/errors.js';
import { nowIso } from '../http/ids.js';
import { originOf } from '../http/urls.js';
import { requirePermission } from '../servers/access.js';
import { hasPermission, Permission } from '../servers/permissions.js';
import { userById } from '../users/store.js';
import { sendToChannelReaders } from './fanout.js';
import { refuseDuringTimeout, sendMessage } from './sending.js';
import {
  attachmentCount,
  forgetMessageMentions,
  latestMessages,
  markMessageDeleted,
  messageById,
  messageRecord,
  messageRecords,
  setMessageContent,
} from './store.js';
import { recountEditedMessage } from './unreadMentions.js';
import { body } from '../http/schemas.js';
import { checkContent, CONTENT, NEW_MESSAGE, type NewMessageFields } from './validation.js';

type ChannelParams = { Params: { channelId: string } };
type MessageParams = { Params: { messageId: string } };

const EDIT = body({ content: CONTENT });

export function registerMessageRoutes(app: FastifyInstance, ctx: ServiceContext): void {
  const { db } = ctx;

  const messageAccess = (messageId: string, userId: string) => {
    const message = messageById(db, messageId);
    if (message === undefined) throw notFound('Сообщение не найдено');
    return { message, ...requireChannel(db, message.channel_id, userId) };
  };

  app.get<ChannelParams>('/channels/:channelId/messages', async (request) => {
    const { caller } = request;
    const { channel, member } = requireChannel(db, request.params.channelId, caller.userId);
    requirePermission(member, Permission.READ_MESSAGES);
    if (!hasPermission(member.mask, Permission.READ_MESSAGE_HISTORY)) return [];
    return messageRecords(db, latestMessages(db, channel.id));
  });

  app.post<ChannelParams & { Body: NewMessageFields | null }>(
    '/channels/:channelId/messages',
    { schema: { body: NEW_MESSAGE } },
    async (request) => {
      const { caller } = request;
      const access = requireChannel(db, request.params.channelId, caller.userId);
      return sendMessage(ctx, access, fieldsOf(request.body), originOf(request));
    },
  );

  app.patch<MessageParams & { Body: { content?: string | null } | null }>(
    '/messages/:messageId',
    { schema: { body: EDIT } },
    async (request) => {
      const { caller } = request;
      const { message, channel } = messageAccess(request.params.messageId, caller.userId);
      if (message.author_id !== caller.userId || message.system_kind !== null) {
        throw forbidden('Редактировать можно только свои сообщения');
      }
      refuseDuringTimeout(ctx, channel.server_id, caller.userId);
      const hasAttachments = attachmentCount(db, message.id) > 0;
      const content = checkContent(fieldsOf(request.body).content, hasAttachments);
      const edited = db.transaction(() => {
        setMessageContent(db, message.id, content);
        const row = messageById(db, message.id)!;
        recountEditedMessage(db, row);
        return row;
      })();
      const record = messageRecord(db, edited);
      sendToChannelReaders(ctx, channel, 'message.update', { message: record });
      return record;
    },
  );

  app.delete<MessageParams>('/messages/:messageId', async (request, reply) => {
    const { caller } = request;
    const { message, channel, member } = messageAccess(request.params.messageId, caller.userId);
    if (message.author_id !== caller.userId && !hasPermission(member.mask, Permission.MANAGE_MESSAGES)) {
      throw forbidden('Удалять чужие сообщения может только модератор');
    }
    const deletedAt = nowIso();
    db.transaction(() => {
      markMessageDeleted(db, message.id, deletedAt);
      forgetMessageMentions(db, message.seq);
    })();
    // The frame names the message only: its text is gone and must not reach anyone again.
    sendToChannelReaders(ctx, channel, 'message.delete', {
      message: { id: message.id, channel_id: channel.id },
    });
    return reply.code(204).send();
  });

  app.post<ChannelParams>('/channels/:channelId/typing', async (request, reply) => {
    const { caller } = request;
    const { channel, member } = requireChannel(db, request.params.channelId, caller.userId);
    if (channel.channel_type === 'category') throw badRequest('В категорию нельзя писать');
    requirePermission(member, Permission.SEND_MESSAGES);
    // Nobody should see someone typing who cannot send.
    refuseDuringTimeout(ctx, channel.server_id, caller.userId);
    ctx.gateway.typing.run(`${caller.userId}:${channel.id}`, () => {
      const username = userById(db, caller.userId)?.username ?? '';
      sendToChannelReaders(
        ctx,
        channel,
        'typing.start',
        { channel_id: channel.id, user_id: caller.userId, username },
        caller.userId,
      );
    });
    return reply.code(204).send();
  });
}
