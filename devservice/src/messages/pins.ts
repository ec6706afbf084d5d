import type { FastifyInstance } from 'fastify';
import { requireChannel } from '../channels/access.js';
import type { ServiceContext } from '../context.js';
import { notFound } from '../http/errors.js';
import { requirePermission } from '../servers/access.js';
import { hasPermission, Permission } from '../servers/permissions.js';
import { sendToChannelReaders } from './fanout.js';
import { addPin, messageById, type MessageRow, pinnedMessages, removePin } from './store.js';

const pinnedRecord = (message: MessageRow) => ({
  message_id: message.id,
  channel_id: message.channel_id,
  author_id: message.author_id,
  reply_to_message_id: message.reply_to_message_id,
  content: message.content,
  created_at: message.created_at,
  updated_at: message.updated_at,
});

type PinParams = { Params: { channelId: string; messageId: string } };

export function registerPinRoutes(app: FastifyInstance, ctx: ServiceContext): void {
  const { db } = ctx;

  const managedMessage = (params: PinParams['Params'], userId: string) => {
    const access = requireChannel(db, params.channelId, userId);
    requirePermission(access.member, Permission.READ_MESSAGE_HISTORY);
    requirePermission(access.member, Permission.MANAGE_MESSAGES);
    const message = messageById(db, params.messageId);
    if (message === undefined || message.channel_id !== access.channel.id)
      throw notFound('Сообщение не найдено');
    return { ...access, message };
  };

  app.get<{ Params: { channelId: string } }>('/channels/:channelId/pins', async (request) => {
    const { caller } = request;
    const { channel, member } = requireChannel(db, request.params.channelId, caller.userId);
    requirePermission(member, Permission.READ_MESSAGES);
    // Pins are old messages: like the message list, they stay hidden without the history right.
    if (!hasPermission(member.mask, Permission.READ_MESSAGE_HISTORY)) return [];
    return pinnedMessages(db, channel.id).map(pinnedRecord);
  });

  app.put<PinParams>('/channels/:channelId/messages/:messageId/pin', async (request) => {
    const { caller } = request;
    const { channel, message } = managedMessage(request.params, caller.userId);
    const added = addPin(db, channel.id, message.id);
    const record = pinnedRecord(message);
    if (added) sendToChannelReaders(ctx, channel, 'message.pin', { pinned_message: record });
    return record;
  });

  app.delete<PinParams>('/channels/:channelId/messages/:messageId/pin', async (request, reply) => {
    const { caller } = request;
    const { channel, message } = managedMessage(request.params, caller.userId);
    if (removePin(db, channel.id, message.id)) {
      sendToChannelReaders(ctx, channel, 'message.unpin', { channel_id: channel.id, message_id: message.id });
    }
    return reply.code(204).send();
  });
}
