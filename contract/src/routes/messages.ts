import { Type } from 'typebox';
import {
  ID,
  integer,
  list,
  nullable,
  nullableText,
  optionalBody,
  pathValues,
  saying,
  text,
} from '../bounds.js';
import { AttachmentKind, ListOf, Message, PinnedMessage, ReactionSummary, ReactionUser } from '../records.js';
import { noContent, route } from './route.js';

export const MAX_CONTENT_LENGTH = 4000;
/** Counted in UTF-16 code units, as the client's text fields count. */
export const MESSAGE_CONTENT = saying('Сообщение длиннее 4000 символов', nullableText(MAX_CONTENT_LENGTH));
/** The sender's key for a retried send: one message however often it comes. */
export const CLIENT_NONCE = saying('Некорректный client_nonce', nullable(text(100, 1)));

/** An attachment as the client sends it with a new message: the upload's URL and what it is. */
export const NewAttachment = Type.Object({
  file_name: saying('Некорректное имя файла вложения', text(255)),
  content_type: saying('Некорректный тип вложения', text(255)),
  size_bytes: saying('Некорректный размер вложения', integer(1, Number.MAX_SAFE_INTEGER)),
  storage_url: text(2048),
  // The service tells the kind from the type itself.
  kind: Type.Optional(AttachmentKind),
});

export const NewMessage = optionalBody({
  content: MESSAGE_CONTENT,
  client_nonce: CLIENT_NONCE,
  reply_to_message_id: nullableText(128),
  attachments: nullable(saying('Не больше 10 вложений в сообщении', list(NewAttachment, 10))),
});

/** "_" in place of the emoji stands for every emoji of the message. */
export const ALL_EMOJI = '_';
const REACTION = Type.Object({
  channelId: ID,
  messageId: ID,
  emoji: saying('Некорректная реакция', text(64)),
});
const CHANNEL = pathValues('channelId');
const PIN = pathValues('channelId', 'messageId');
const REACTIONS_URL = '/channels/:channelId/messages/:messageId/reactions/:emoji';

export const messageRoutes = {
  /** Newest first. */
  listMessages: route({
    method: 'GET',
    url: '/channels/:channelId/messages',
    params: CHANNEL,
    response: { 200: ListOf(Message) },
  }),
  listPinnedMessages: route({
    method: 'GET',
    url: '/channels/:channelId/pins',
    params: CHANNEL,
    response: { 200: ListOf(PinnedMessage) },
  }),
  sendMessage: route({
    method: 'POST',
    url: '/channels/:channelId/messages',
    params: CHANNEL,
    body: NewMessage,
    response: { 200: Message },
  }),
  updateMessage: route({
    method: 'PATCH',
    url: '/messages/:messageId',
    params: pathValues('messageId'),
    body: optionalBody({ content: MESSAGE_CONTENT }),
    response: { 200: Message },
  }),
  deleteMessage: route({
    method: 'DELETE',
    url: '/messages/:messageId',
    params: pathValues('messageId'),
    response: noContent,
  }),
  pinMessage: route({
    method: 'PUT',
    url: '/channels/:channelId/messages/:messageId/pin',
    params: PIN,
    response: { 200: PinnedMessage },
  }),
  unpinMessage: route({
    method: 'DELETE',
    url: '/channels/:channelId/messages/:messageId/pin',
    params: PIN,
    response: noContent,
  }),
  listReactions: route({
    method: 'GET',
    url: REACTIONS_URL,
    params: REACTION,
    response: { 200: ListOf(ReactionSummary) },
  }),
  listReactionUsers: route({
    method: 'GET',
    url: `${REACTIONS_URL}/users`,
    params: REACTION,
    response: { 200: ListOf(ReactionUser) },
  }),
  /** Answers the message's reactions after the change. */
  addReaction: route({
    method: 'PUT',
    url: REACTIONS_URL,
    params: REACTION,
    response: { 200: ListOf(ReactionSummary) },
  }),
  /** Answers the message's reactions after the change. */
  removeReaction: route({
    method: 'DELETE',
    url: REACTIONS_URL,
    params: REACTION,
    response: { 200: ListOf(ReactionSummary) },
  }),
  sendTyping: route({
    method: 'POST',
    url: '/channels/:channelId/typing',
    params: CHANNEL,
    response: noContent,
  }),
};
