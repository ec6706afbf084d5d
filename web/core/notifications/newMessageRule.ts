import type { Channel, Message } from '../api';
import { sameId } from '../ids';
import type { PresenceStatus } from '../settings';
import { isMention, type MentionTarget } from './mentions';
import { effectiveMode, type ModeTables } from './notificationModes';
import { isChannelMuted, type MuteTable } from './mutes';

export interface NewMessageContext extends ModeTables {
  mention: MentionTarget;
  presenceStatus: PresenceStatus;
  channels: readonly Pick<Channel, 'id' | 'server_id' | 'name'>[];
  mutes: MuteTable;
  now: number;
}

export interface MessageAnnouncement {
  sound: 'message' | 'mention';
  title: string;
  body: string;
  tag: string;
  channelId: string;
}

export const BODY_LIMIT = 140;
const SILENT = /^@silent\s/i;

function notificationBody(message: Pick<Message, 'content' | 'attachments'>): string {
  if (message.content === '') return message.attachments.length > 0 ? 'Прислал вложение' : 'Новое сообщение';
  // By code point, so a cut never splits an emoji into a broken half.
  return Array.from(message.content).slice(0, BODY_LIMIT).join('');
}

function isQuiet(message: Message, context: NewMessageContext): boolean {
  return (
    (context.mention.userId !== null && sameId(message.author_id, context.mention.userId)) ||
    context.presenceStatus === 'dnd' ||
    SILENT.test(message.content) ||
    isChannelMuted(context.mutes, context.channels, message.channel_id, context.now)
  );
}

/** How a new message is announced, or null when it is not: the order of the checks is the rule. */
export function announceMessage(message: Message, context: NewMessageContext): MessageAnnouncement | null {
  if (isQuiet(message, context)) return null;
  const mode = effectiveMode(context, context.channels, message.channel_id);
  const mentioned = isMention(message.content, context.mention);
  if (mode === 'none' || (mode === 'mentions' && !mentioned)) return null;
  const channel = context.channels.find((listed) => sameId(listed.id, message.channel_id));
  return {
    sound: mentioned ? 'mention' : 'message',
    title: channel ? `#${channel.name}` : 'Новое сообщение',
    body: notificationBody(message),
    tag: `velmora:${message.channel_id}`,
    channelId: message.channel_id,
  };
}
