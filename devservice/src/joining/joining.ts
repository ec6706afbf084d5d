import { channelsOfServer } from '../channels/store.js';
import type { ServiceContext } from '../context.js';
import { forbidden } from '../http/errors.js';
import { sendToChannelReaders } from '../messages/fanout.js';
import { insertMessage } from '../messages/store.js';
import { isBanned } from '../moderation/store.js';
import { requireRoomForServer } from '../servers/membership.js';
import { addMember, isMember, type ServerRow } from '../servers/store.js';

// The greeting goes to the first welcome channel, else to the first text channel.
function greetingChannel(ctx: ServiceContext, serverId: string) {
  const channels = channelsOfServer(ctx.db, serverId);
  return (
    channels.find((channel) => channel.channel_type === 'welcome') ??
    channels.find((channel) => channel.channel_type === 'text')
  );
}

/** Adds the user once; only a first join posts the "member_join" message. */
export function joinServer(ctx: ServiceContext, server: ServerRow, userId: string): void {
  if (isMember(ctx.db, server.id, userId)) return;
  if (isBanned(ctx.db, server.id, userId)) throw forbidden('Вы забанены на этом сервере');
  requireRoomForServer(ctx.db, userId);
  addMember(ctx.db, server.id, userId);
  const channel = greetingChannel(ctx, server.id);
  if (channel === undefined) return;
  const message = insertMessage(ctx.db, {
    channelId: channel.id,
    authorId: userId,
    content: '',
    systemKind: 'member_join',
  });
  sendToChannelReaders(ctx, channel, 'message.create', { message });
}
