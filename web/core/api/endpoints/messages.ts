import type { Message, NewAttachment, PinnedMessage, ReactionSummary, ReactionUser } from '../records';
import { apiPath, request } from '../request';

/** Newest first. */
export function listMessages(token: string, channelId: string): Promise<Message[]> {
  return request(apiPath`/channels/${channelId}/messages`, { token });
}

export function listPinnedMessages(token: string, channelId: string): Promise<PinnedMessage[]> {
  return request(apiPath`/channels/${channelId}/pins`, { token });
}

/** Each call, a retry included, carries a fresh `client_nonce`. */
export function sendMessage(
  token: string,
  channelId: string,
  content: string,
  replyToMessageId: string | null = null,
  attachments: NewAttachment[] = [],
): Promise<Message> {
  return request(apiPath`/channels/${channelId}/messages`, {
    method: 'POST',
    token,
    body: {
      content,
      client_nonce: crypto.randomUUID(),
      reply_to_message_id: replyToMessageId,
      attachments,
    },
  });
}

export function updateMessage(token: string, messageId: string, content: string): Promise<Message> {
  return request(apiPath`/messages/${messageId}`, { method: 'PATCH', token, body: { content } });
}

export async function deleteMessage(token: string, messageId: string): Promise<void> {
  await request(apiPath`/messages/${messageId}`, { method: 'DELETE', token });
}

export function pinMessage(token: string, channelId: string, messageId: string): Promise<PinnedMessage> {
  return request(apiPath`/channels/${channelId}/messages/${messageId}/pin`, { method: 'PUT', token });
}

export async function unpinMessage(token: string, channelId: string, messageId: string): Promise<void> {
  await request(apiPath`/channels/${channelId}/messages/${messageId}/pin`, { method: 'DELETE', token });
}

/** Without an emoji ("_" in the path) the service answers every emoji of the message. */
export function listReactions(
  token: string,
  channelId: string,
  messageId: string,
  emoji?: string | null,
): Promise<ReactionSummary[]> {
  const emojiSegment = emoji ? encodeURIComponent(emoji) : '_';
  return request(apiPath`/channels/${channelId}/messages/${messageId}/reactions/` + emojiSegment, { token });
}

export function listReactionUsers(
  token: string,
  channelId: string,
  messageId: string,
  emoji: string,
): Promise<ReactionUser[]> {
  return request(apiPath`/channels/${channelId}/messages/${messageId}/reactions/${emoji}/users`, { token });
}

function reactionChange(method: 'PUT' | 'DELETE') {
  return (token: string, channelId: string, messageId: string, emoji: string): Promise<ReactionSummary[]> =>
    request(apiPath`/channels/${channelId}/messages/${messageId}/reactions/${emoji}`, { method, token });
}

/** Both answer the message's reactions after the change. */
export const addReaction = reactionChange('PUT');
export const removeReaction = reactionChange('DELETE');

export async function sendTyping(token: string, channelId: string): Promise<void> {
  await request(apiPath`/channels/${channelId}/typing`, { method: 'POST', token });
}
