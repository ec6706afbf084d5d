import type { FastifyInstance } from 'fastify';
import { requireChannel } from '../channels/access.js';
import type { ServiceContext } from '../context.js';
import type { Db } from '../db/database.js';
import { badRequest, notFound } from '../http/errors.js';
import { ID, object, saying, text } from '../http/schemas.js';
import { requirePermission } from '../servers/access.js';
import { Permission } from '../servers/permissions.js';
import { refuseDuringTimeout } from './sending.js';
import {
  addReaction,
  messageById,
  reactionCounts,
  reactionEmojiOf,
  reactionUsers,
  removeReaction,
} from './store.js';

/** Distinct emoji one message may carry: every reader gets them all with the message. */
export const MAX_REACTIONS_PER_MESSAGE = 20;

/** The emoji segment that stands for "every emoji of the message". */
const ALL_EMOJI = '_';
const BAD_REACTION = 'Некорректная реакция';
const PATH_VALUES = {
  params: object({ channelId: ID, messageId: ID, emoji: saying(BAD_REACTION, text(64)) }, [
    'channelId',
    'messageId',
    'emoji',
  ]),
};

function checkEmoji(value: string): string {
  if (value.trim() === '') throw badRequest(BAD_REACTION);
  return value;
}

export function reactionSummaries(db: Db, messageId: string, userId: string, emoji?: string) {
  return reactionCounts(db, messageId, userId, emoji).map((row) => ({
    emoji_name: row.emoji_name,
    count: row.count,
    reacted_by_me: row.mine === 1,
  }));
}

type ReactionParams = { Params: { channelId: string; messageId: string; emoji: string } };

export function registerReactionRoutes(app: FastifyInstance, ctx: ServiceContext): void {
  const { db } = ctx;
  const base = '/channels/:channelId/messages/:messageId/reactions/:emoji';

  const readableMessage = (params: ReactionParams['Params'], userId: string) => {
    const access = requireChannel(db, params.channelId, userId);
    requirePermission(access.member, Permission.READ_MESSAGES);
    const message = messageById(db, params.messageId);
    if (message === undefined || message.channel_id !== access.channel.id)
      throw notFound('Сообщение не найдено');
    return { message, serverId: access.channel.server_id };
  };

  app.get<ReactionParams>(base, { schema: PATH_VALUES }, async (request) => {
    const { caller } = request;
    const { message } = readableMessage(request.params, caller.userId);
    const emoji = request.params.emoji === ALL_EMOJI ? undefined : checkEmoji(request.params.emoji);
    return reactionSummaries(db, message.id, caller.userId, emoji);
  });

  app.get<ReactionParams>(`${base}/users`, { schema: PATH_VALUES }, async (request) => {
    const { caller } = request;
    const { message } = readableMessage(request.params, caller.userId);
    return reactionUsers(db, message.id, checkEmoji(request.params.emoji));
  });

  // A timed-out member may still read reactions but neither add nor take them.
  const reactableMessage = (params: ReactionParams['Params'], userId: string) => {
    const { message, serverId } = readableMessage(params, userId);
    refuseDuringTimeout(ctx, serverId, userId);
    return message;
  };

  app.put<ReactionParams>(base, { schema: PATH_VALUES }, async (request) => {
    const { caller } = request;
    const message = reactableMessage(request.params, caller.userId);
    const emoji = checkEmoji(request.params.emoji);
    const present = reactionEmojiOf(db, message.id);
    if (!present.includes(emoji) && present.length >= MAX_REACTIONS_PER_MESSAGE) {
      throw badRequest(`У сообщения может быть не больше ${MAX_REACTIONS_PER_MESSAGE} разных реакций`);
    }
    addReaction(db, message.id, caller.userId, emoji);
    return reactionSummaries(db, message.id, caller.userId);
  });

  app.delete<ReactionParams>(base, { schema: PATH_VALUES }, async (request) => {
    const { caller } = request;
    const message = reactableMessage(request.params, caller.userId);
    removeReaction(db, message.id, caller.userId, checkEmoji(request.params.emoji));
    return reactionSummaries(db, message.id, caller.userId);
  });
}
