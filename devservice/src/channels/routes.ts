import type { FastifyInstance } from 'fastify';
import type { ServiceContext } from '../context.js';
import { fieldsOf } from '../http/body.js';
import { badRequest, forbidden } from '../http/errors.js';
import { newId } from '../http/ids.js';
import { requirePermission, requireServerAccess } from '../servers/access.js';
import { serverLevel } from '../servers/levels.js';
import { Permission } from '../servers/permissions.js';
import { hasLumeo, userById } from '../users/store.js';
import { requireChannel } from './access.js';
import { roomToken, screenQuality } from './media.js';
import { voiceRights } from './voiceRights.js';
import {
  CHANNEL_CHANGES,
  type ChannelFields,
  channelChanges,
  checkAllowedRoles,
  checkChannelName,
  checkNewChannel,
  NEW_CHANNEL,
  type NewChannelFields,
} from './settings.js';
import {
  canSeeChannel,
  channelById,
  channelRecord,
  channelsOfServer,
  createChannel,
  deleteChannel,
  updateChannel,
} from './store.js';

const UNDELETABLE_TYPES = new Set(['welcome', 'rules']);

type ChannelParams = { Params: { channelId: string } };

export function registerChannelRoutes(app: FastifyInstance, ctx: ServiceContext): void {
  const { db, config } = ctx;

  app.get<{ Params: { serverId: string } }>('/servers/:serverId/channels', async (request) => {
    const access = requireServerAccess(db, request);
    return channelsOfServer(db, access.server.id)
      .filter((channel) => canSeeChannel(db, access, channel))
      .map((channel) => channelRecord(db, channel));
  });

  app.post<{ Params: { serverId: string }; Body: NewChannelFields }>(
    '/servers/:serverId/channels',
    { schema: { body: NEW_CHANNEL } },
    async (request) => {
      const access = requireServerAccess(db, request, Permission.MANAGE_CHANNELS);
      const body = request.body;
      const name = checkChannelName(body.name);
      const channelType = checkNewChannel(db, access.server.id, body.channel_type ?? 'text');
      const roleIds = checkAllowedRoles(db, access.server.id, body.allowed_role_ids ?? []);
      const id = newId();
      createChannel(db, { id, serverId: access.server.id, name, channelType, allowedRoleIds: roleIds });
      return channelRecord(db, channelById(db, id)!);
    },
  );

  app.patch<ChannelParams & { Body: ChannelFields | null }>(
    '/channels/:channelId',
    { schema: { body: CHANNEL_CHANGES } },
    async (request) => {
      const { caller } = request;
      const { channel, member } = requireChannel(db, request.params.channelId, caller.userId);
      requirePermission(member, Permission.MANAGE_CHANNELS);
      const changes = channelChanges(db, channel, fieldsOf(request.body));
      // Column names come from channelChanges' fixed keys, never from the request.
      updateChannel(db, channel.id, changes.columns, changes.allowedRoleIds);
      return channelRecord(db, channelById(db, channel.id)!);
    },
  );

  app.delete<ChannelParams>('/channels/:channelId', async (request, reply) => {
    const { caller } = request;
    const { channel, member } = requireChannel(db, request.params.channelId, caller.userId);
    requirePermission(member, Permission.MANAGE_CHANNELS);
    if (UNDELETABLE_TYPES.has(channel.channel_type))
      throw badRequest('Каналы приветствия и правил удалить нельзя');
    deleteChannel(db, channel.id);
    return reply.code(204).send();
  });

  const voiceChannel = (channelId: string, userId: string) => {
    const access = requireChannel(db, channelId, userId);
    if (access.channel.channel_type !== 'voice') throw badRequest('Это не голосовой канал');
    requirePermission(access.member, Permission.CONNECT);
    return access;
  };
  const displayName = (userId: string): string => userById(db, userId)?.username ?? userId;

  app.post<ChannelParams>('/channels/:channelId/voice-token', async (request) => {
    const { caller } = request;
    const { channel, member } = voiceChannel(request.params.channelId, caller.userId);
    const token = await roomToken(config.liveKit, {
      identity: caller.userId,
      name: displayName(caller.userId),
      room: channel.id,
      ...voiceRights(db, member),
    });
    return { url: config.liveKit.url, token };
  });

  app.post<ChannelParams>('/channels/:channelId/screen-token', async (request) => {
    const { caller } = request;
    const { channel, member } = voiceChannel(request.params.channelId, caller.userId);
    // A screen share publishes like speaking does.
    if (!voiceRights(db, member).canPublish) {
      throw forbidden('Показывать экран можно только с правом говорить, без мьюта и не в тайм-ауте');
    }
    const user = userById(db, caller.userId);
    const token = await roomToken(config.liveKit, {
      identity: `${caller.userId}:screen`,
      name: displayName(caller.userId),
      room: channel.id,
      canPublish: true,
      canSubscribe: false,
    });
    const quality = screenQuality(serverLevel(db, channel.server_id), user !== undefined && hasLumeo(user));
    return { url: config.liveKit.url, token, ...quality };
  });
}
