// Gateway frames: one JSON object { op, d } per WebSocket message. Anything that is not text, not
// JSON, or lacks the fields its op needs is refused here, so the dispatcher only sees whole frames.
import type { Message, PinnedMessage } from '../api';
import { PRESENCE_STATUSES, type PresenceStatus } from '../settings';

export const MESSAGE_OPS = ['message.create', 'message.update', 'message.delete'] as const;
export type MessageOp = (typeof MESSAGE_OPS)[number];

export type Frame =
  | { op: 'message.pin'; d: { pinned_message: PinnedMessage } }
  | { op: 'message.unpin'; d: { channel_id: string; message_id: string } }
  | { op: 'user.verified'; d: { user_id: string; verified: boolean } }
  | { op: 'friend.request'; d: { from_username: string; from_discriminator: string } }
  | { op: 'server.verified'; d: { server_id: string; verified: boolean } }
  | {
      op: 'presence.update';
      d: { user_id: string; activity_name: string | null; streaming: boolean; status?: PresenceStatus };
    }
  | { op: 'presence.online'; d: { user_id: string; online: boolean } }
  | { op: 'typing.start'; d: { channel_id: string; user_id: string; username: string } }
  | { op: MessageOp; d: { message: Message } };

type Fields = Record<string, unknown>;

function isFields(value: unknown): value is Fields {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

function hasStrings(fields: Fields, ...keys: string[]): boolean {
  return keys.every((key) => typeof fields[key] === 'string');
}

function hasBoolean(fields: Fields, key: string): boolean {
  return typeof fields[key] === 'boolean';
}

function isPresenceStatus(value: unknown): value is PresenceStatus {
  return (PRESENCE_STATUSES as readonly unknown[]).includes(value);
}

function isOptionalString(value: unknown): boolean {
  return value === undefined || value === null || typeof value === 'string';
}

function isAttachmentList(value: unknown): boolean {
  if (value === undefined || value === null) return true;
  if (!Array.isArray(value)) return false;
  return value.every(
    (entry) => isFields(entry) && hasStrings(entry, 'file_name', 'content_type', 'storage_url'),
  );
}

/** A deleted message needs only its id and channel; created and edited ones are shown, so every
 * field their row reads must have its type, or the row could not be drawn. */
function isMessage(value: unknown, op: MessageOp): value is Message {
  if (!isFields(value) || !hasStrings(value, 'id', 'channel_id')) return false;
  if (op === 'message.delete') return true;
  return (
    hasStrings(value, 'author_id', 'content') &&
    isOptionalString(value.reply_to_message_id) &&
    isAttachmentList(value.attachments)
  );
}

function presenceUpdate(d: Fields): Frame | null {
  const activity = d.activity_name ?? null;
  if (!hasStrings(d, 'user_id') || !hasBoolean(d, 'streaming')) return null;
  if (activity !== null && typeof activity !== 'string') return null;
  const status = isPresenceStatus(d.status) ? d.status : undefined;
  const data = { user_id: d.user_id as string, activity_name: activity, streaming: d.streaming as boolean };
  return { op: 'presence.update', d: status === undefined ? data : { ...data, status } };
}

function friendRequest(d: Fields): Frame | null {
  const discriminator = d.from_discriminator;
  if (!hasStrings(d, 'from_username')) return null;
  if (typeof discriminator !== 'string' && typeof discriminator !== 'number') return null;
  return {
    op: 'friend.request',
    d: { from_username: d.from_username as string, from_discriminator: String(discriminator) },
  };
}

function checkedFrame(op: string, d: Fields): Frame | null {
  switch (op) {
    case 'message.pin': {
      const pin = d.pinned_message;
      const valid = isFields(pin) && hasStrings(pin, 'message_id', 'channel_id', 'content');
      return valid ? ({ op, d } as Frame) : null;
    }
    case 'message.unpin':
      return hasStrings(d, 'channel_id', 'message_id') ? ({ op, d } as Frame) : null;
    case 'user.verified':
      return hasStrings(d, 'user_id') && hasBoolean(d, 'verified') ? ({ op, d } as Frame) : null;
    case 'friend.request':
      return friendRequest(d);
    case 'server.verified':
      return hasStrings(d, 'server_id') && hasBoolean(d, 'verified') ? ({ op, d } as Frame) : null;
    case 'presence.update':
      return presenceUpdate(d);
    case 'presence.online':
      return hasStrings(d, 'user_id') && hasBoolean(d, 'online') ? ({ op, d } as Frame) : null;
    case 'typing.start':
      return hasStrings(d, 'channel_id', 'user_id', 'username') ? ({ op, d } as Frame) : null;
    case 'message.create':
    case 'message.update':
    case 'message.delete':
      return isMessage(d.message, op) ? ({ op, d } as Frame) : null;
    default:
      return null;
  }
}

/** The frame carried by one WebSocket message, or null when it is to be ignored. */
export function parseFrame(data: unknown): Frame | null {
  if (typeof data !== 'string') return null;
  let parsed: unknown;
  try {
    parsed = JSON.parse(data);
  } catch {
    return null;
  }
  if (!isFields(parsed) || typeof parsed.op !== 'string' || !isFields(parsed.d)) return null;
  return checkedFrame(parsed.op, parsed.d);
}
