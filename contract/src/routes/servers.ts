import { Type } from 'typebox';
import {
  body,
  ID,
  IMAGE_URL,
  integer,
  list,
  nullable,
  nullableText,
  oneOf,
  optionalBody,
  pathValues,
  query,
  saying,
  text,
} from '../bounds.js';
import {
  Channel,
  CHANNEL_TYPES,
  DiscoverEntry,
  Invite,
  ListOf,
  Member,
  Role,
  ScreenToken,
  Server,
  ServerEmoji,
  ServerFuel,
  VoiceToken,
} from '../records.js';
import { noContent, route } from './route.js';

export const SERVER_NAME = saying('Название сервера — от 1 до 64 символов', text(64));

export const ServerSettings = optionalBody({
  name: SERVER_NAME,
  slug: saying('ID сервера — от 3 до 32 символов: a–z, 0–9, «_» и «-»', text(32)),
  description: saying('Описание — не больше 50 символов', nullableText(50)),
  category: saying('Категория — не больше 48 символов', nullableText(48)),
  icon_url: IMAGE_URL,
  banner_url: IMAGE_URL,
  discoverable: Type.Boolean(),
  tag: saying('Тег сервера — от 2 до 6 заглавных букв или цифр', nullableText(6)),
  tag_icon_url: IMAGE_URL,
});

export const DISCOVER_TABS = ['recommended', 'popular', 'all'] as const;

const SERVER = pathValues('serverId');
const CHANNEL = pathValues('channelId');
const CHANNEL_NAME = saying('Название канала — от 1 до 64 символов', text(64));
// Roles of one server; a server keeps far fewer.
const ROLE_IDS = list(ID, 250);
const MAX_RULES_LENGTH = 65_536;
const MAX_SLOWMODE_SECONDS = 6 * 60 * 60;
const MAX_FUEL_STEP = 100;
const FUEL_STEP = body({ count: saying('Количество единиц — от 1 до 100', integer(1, MAX_FUEL_STEP)) }, [
  'count',
]);

export const NewChannel = body(
  {
    name: CHANNEL_NAME,
    channel_type: saying('Неизвестный тип канала', oneOf(CHANNEL_TYPES)),
    allowed_role_ids: ROLE_IDS,
  },
  ['name'],
);

export const ChannelChanges = optionalBody({
  name: CHANNEL_NAME,
  // The rules text of a rules channel is the longest topic; the service checks the others by type.
  topic: nullableText(MAX_RULES_LENGTH),
  slowmode_seconds: saying('Медленный режим — от 0 до 6 часов', integer(0, MAX_SLOWMODE_SECONDS)),
  is_nsfw: Type.Boolean(),
  cover_url: IMAGE_URL,
  welcome_enabled: Type.Boolean(),
  user_limit: saying('Лимит участников — от 1 до 999', nullable(integer(1, 999))),
  position: saying('Некорректная позиция', integer(0, 100_000)),
  allowed_role_ids: ROLE_IDS,
});

export const serverRoutes = {
  listServers: route({ method: 'GET', url: '/servers', response: { 200: ListOf(Server) } }),
  createServer: route({
    method: 'POST',
    url: '/servers',
    body: body({ name: SERVER_NAME }, ['name']),
    response: { 200: Server },
  }),
  updateServer: route({
    method: 'PATCH',
    url: '/servers/:serverId',
    params: SERVER,
    body: ServerSettings,
    response: { 200: Server },
  }),
  deleteServer: route({ method: 'DELETE', url: '/servers/:serverId', params: SERVER, response: noContent }),
  discoverServers: route({
    method: 'GET',
    url: '/servers/discover',
    querystring: query({
      tab: saying('Неизвестный раздел каталога', oneOf(DISCOVER_TABS)),
      q: text(200),
    }),
    response: { 200: ListOf(DiscoverEntry) },
  }),
  joinDiscoverableServer: route({
    method: 'POST',
    url: '/servers/:serverId/join',
    params: SERVER,
    response: { 200: Server },
  }),
  createInvite: route({
    method: 'POST',
    url: '/servers/:serverId/invites',
    params: SERVER,
    response: { 200: Invite },
  }),
  joinInvite: route({
    method: 'POST',
    url: '/invites/:code/join',
    params: pathValues('code'),
    response: { 200: Server },
  }),
  serverMemberProfile: route({
    method: 'GET',
    url: '/servers/:serverId/members/@me',
    params: SERVER,
    response: { 200: Member },
  }),
  updateServerMemberProfile: route({
    method: 'PATCH',
    url: '/servers/:serverId/members/@me',
    params: SERVER,
    body: optionalBody({ nickname: saying('Ник на сервере — не больше 32 символов', nullableText(32)) }),
    response: noContent,
  }),
  listServerEmojis: route({
    method: 'GET',
    url: '/servers/:serverId/emojis',
    params: SERVER,
    response: { 200: ListOf(ServerEmoji) },
  }),
  createServerEmoji: route({
    method: 'POST',
    url: '/servers/:serverId/emojis',
    params: SERVER,
    body: body(
      {
        name: saying('Имя эмодзи: 2–32 символа, латиница, цифры и подчёркивание.', text(32)),
        image_url: text(2048),
      },
      ['name', 'image_url'],
    ),
    response: noContent,
  }),
  deleteServerEmoji: route({
    method: 'DELETE',
    url: '/servers/:serverId/emojis/:emojiId',
    params: pathValues('serverId', 'emojiId'),
    response: noContent,
  }),
  serverFuel: route({
    method: 'GET',
    url: '/servers/:serverId/fuel',
    params: SERVER,
    response: { 200: ServerFuel },
  }),
  addServerFuel: route({
    method: 'POST',
    url: '/servers/:serverId/fuel',
    params: SERVER,
    body: FUEL_STEP,
    response: { 200: ServerFuel },
  }),
  removeServerFuel: route({
    method: 'DELETE',
    url: '/servers/:serverId/fuel',
    params: SERVER,
    body: FUEL_STEP,
    response: { 200: ServerFuel },
  }),
  listMembers: route({
    method: 'GET',
    url: '/servers/:serverId/members',
    params: SERVER,
    response: { 200: ListOf(Member) },
  }),
  listChannels: route({
    method: 'GET',
    url: '/servers/:serverId/channels',
    params: SERVER,
    response: { 200: ListOf(Channel) },
  }),
  createChannel: route({
    method: 'POST',
    url: '/servers/:serverId/channels',
    params: SERVER,
    body: NewChannel,
    response: { 200: Channel },
  }),
  updateChannel: route({
    method: 'PATCH',
    url: '/channels/:channelId',
    params: CHANNEL,
    body: ChannelChanges,
    response: { 200: Channel },
  }),
  deleteChannel: route({
    method: 'DELETE',
    url: '/channels/:channelId',
    params: CHANNEL,
    response: noContent,
  }),
  voiceToken: route({
    method: 'POST',
    url: '/channels/:channelId/voice-token',
    params: CHANNEL,
    response: { 200: VoiceToken },
  }),
  screenToken: route({
    method: 'POST',
    url: '/channels/:channelId/screen-token',
    params: CHANNEL,
    response: { 200: ScreenToken },
  }),
};
