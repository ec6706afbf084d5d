// The frames the gateway pushes: one JSON object { op, d } per WebSocket message. The client never
// sends one.
import { Type, type Static, type TObject, type TProperties } from 'typebox';
import { nullable } from './bounds.js';
import { Message, PinnedMessage, PresenceStatus } from './records.js';

const frame = <const Op extends string, D extends TProperties>(op: Op, d: D) =>
  Type.Object({ op: Type.Literal(op), d: Type.Object(d) });

export const MessagePinFrame = frame('message.pin', { pinned_message: PinnedMessage });
export const MessageUnpinFrame = frame('message.unpin', {
  channel_id: Type.String(),
  message_id: Type.String(),
});
export const UserVerifiedFrame = frame('user.verified', { user_id: Type.String(), verified: Type.Boolean() });
export const FriendRequestFrame = frame('friend.request', {
  from_username: Type.String(),
  from_discriminator: Type.String(),
});
export const ServerVerifiedFrame = frame('server.verified', {
  server_id: Type.String(),
  verified: Type.Boolean(),
});
export const PresenceUpdateFrame = frame('presence.update', {
  user_id: Type.String(),
  activity_name: nullable(Type.String()),
  streaming: Type.Boolean(),
  status: Type.Optional(PresenceStatus),
});
export const PresenceOnlineFrame = frame('presence.online', {
  user_id: Type.String(),
  online: Type.Boolean(),
});
export const TypingStartFrame = frame('typing.start', {
  channel_id: Type.String(),
  user_id: Type.String(),
  username: Type.String(),
});
/** A conversation's new message travels in the same frame, its `channel_id` the conversation's id. */
export const ConversationMessage = Type.Object({
  id: Type.String(),
  channel_id: Type.String(),
  author_id: Type.String(),
  content: Type.String(),
  created_at: Type.String(),
});
export const MessageCreateFrame = frame('message.create', {
  message: Type.Union([Message, ConversationMessage]),
});
export const MessageUpdateFrame = frame('message.update', { message: Message });
// It names the message only: the text of a deleted message must not travel again.
export const MessageDeleteFrame = frame('message.delete', {
  message: Type.Object({ id: Type.String(), channel_id: Type.String() }),
});

/** Every frame, by its `op`. */
export const FRAMES = {
  'message.pin': MessagePinFrame,
  'message.unpin': MessageUnpinFrame,
  'user.verified': UserVerifiedFrame,
  'friend.request': FriendRequestFrame,
  'server.verified': ServerVerifiedFrame,
  'presence.update': PresenceUpdateFrame,
  'presence.online': PresenceOnlineFrame,
  'typing.start': TypingStartFrame,
  'message.create': MessageCreateFrame,
  'message.update': MessageUpdateFrame,
  'message.delete': MessageDeleteFrame,
} satisfies Record<string, TObject>;

export type FrameOp = keyof typeof FRAMES;
export type FrameOf<Op extends FrameOp> = Static<(typeof FRAMES)[Op]>;
export type Frame = { [Op in FrameOp]: FrameOf<Op> }[FrameOp];
export const Frame = Type.Union(Object.values(FRAMES));
