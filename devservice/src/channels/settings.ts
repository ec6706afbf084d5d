import type { Db } from '../db/database.js';
import { badRequest, forbidden } from '../http/errors.js';
import {
  body,
  boolean,
  ID,
  IMAGE_URL,
  integer,
  list,
  nullableText,
  oneOf,
  saying,
  text,
} from '../http/schemas.js';
import { checkImageUrl } from '../http/urls.js';
import { CHANNEL_COVER_LEVEL, serverLevel } from '../servers/levels.js';
import { isServerRole } from '../servers/store.js';
import { CHANNEL_TYPES, channelCount, type ChannelRow, type ChannelType } from './store.js';

// A rules channel keeps the whole rules text in its topic; every other topic is a short line.
const MAX_RULES_LENGTH = 65_536;
const MAX_TOPIC_LENGTH = 1024;
const MAX_SLOWMODE_SECONDS = 6 * 60 * 60;
const MAX_USER_LIMIT = 999;
export const MAX_CHANNELS_PER_SERVER = 500;
// Nobody can delete these, so nobody creates them either: a server receives them when it is set up.
const FIXED_TYPES: readonly ChannelType[] = ['welcome', 'rules'];

const NAME_RULE = 'Название канала — от 1 до 64 символов';
const CHANNEL_NAME = saying(NAME_RULE, text(64));
// Roles of one server; a server keeps far fewer.
const ROLE_IDS = list(ID, 250);

export interface NewChannelFields {
  name: string;
  channel_type?: ChannelType;
  allowed_role_ids?: string[];
}

export interface ChannelFields {
  name?: string;
  topic?: string | null;
  slowmode_seconds?: number;
  is_nsfw?: boolean;
  cover_url?: string | null;
  welcome_enabled?: boolean;
  user_limit?: number | null;
  position?: number;
  allowed_role_ids?: string[];
}

export const NEW_CHANNEL = body(
  {
    name: CHANNEL_NAME,
    channel_type: saying('Неизвестный тип канала', oneOf(CHANNEL_TYPES)),
    allowed_role_ids: ROLE_IDS,
  },
  ['name'],
);

export const CHANNEL_CHANGES = body({
  name: CHANNEL_NAME,
  // The rules text of a rules channel is the longest topic; the others are checked by type below.
  topic: nullableText(MAX_RULES_LENGTH),
  slowmode_seconds: saying('Медленный режим — от 0 до 6 часов', integer(0, MAX_SLOWMODE_SECONDS)),
  is_nsfw: boolean,
  cover_url: IMAGE_URL,
  welcome_enabled: boolean,
  user_limit: saying('Лимит участников — от 1 до 999', {
    anyOf: [{ type: 'null' }, integer(1, MAX_USER_LIMIT)],
  }),
  position: saying('Некорректная позиция', integer(0, 100_000)),
  allowed_role_ids: ROLE_IDS,
});

export function checkChannelName(value: string): string {
  const name = value.trim();
  if (name.length < 1) throw badRequest(NAME_RULE);
  return name;
}

/** The type of a new channel: the kinds anyone may create, while the server has room for one more. */
export function checkNewChannel(db: Db, serverId: string, channelType: ChannelType): ChannelType {
  if (FIXED_TYPES.includes(channelType)) throw badRequest('Каналы приветствия и правил создать нельзя');
  if (channelCount(db, serverId) >= MAX_CHANNELS_PER_SERVER) {
    throw badRequest(`На сервере может быть не больше ${MAX_CHANNELS_PER_SERVER} каналов`);
  }
  return channelType;
}

/** Role ids that belong to the server and are not "@everyone"; duplicates collapse. */
export function checkAllowedRoles(db: Db, serverId: string, roleIds: readonly string[]): string[] {
  const unique = [...new Set(roleIds)];
  if (!unique.every((roleId) => isServerRole(db, serverId, roleId))) {
    throw badRequest('Среди ролей канала есть неизвестная роль');
  }
  return unique;
}

function checkTopicLength(channelType: ChannelType, topic: string): void {
  if (channelType === 'rules') {
    if (topic.length > MAX_RULES_LENGTH) throw badRequest('Текст правил — не больше 65536 символов');
  } else if (topic.length > MAX_TOPIC_LENGTH) {
    throw badRequest('Тема канала — не больше 1024 символов');
  }
}

export interface ChannelChanges {
  columns: Record<string, string | number | null>;
  allowedRoleIds?: string[];
}

export function channelChanges(db: Db, channel: ChannelRow, body: ChannelFields): ChannelChanges {
  const columns: Record<string, string | number | null> = {};
  if (body.name !== undefined) columns.name = checkChannelName(body.name);
  if (body.topic !== undefined) {
    const topic = body.topic;
    checkTopicLength(channel.channel_type, topic ?? '');
    columns.topic = topic === null || topic.trim() === '' ? null : topic;
  }
  if (body.slowmode_seconds !== undefined) columns.slowmode_seconds = body.slowmode_seconds;
  if (body.is_nsfw !== undefined) columns.is_nsfw = body.is_nsfw ? 1 : 0;
  if (body.cover_url !== undefined) {
    const cover = checkImageUrl(body.cover_url, 'cover_url');
    if (
      cover !== '' &&
      cover !== channel.cover_url &&
      serverLevel(db, channel.server_id) < CHANNEL_COVER_LEVEL
    ) {
      throw forbidden('Обложки каналов доступны со 2 уровня топлива');
    }
    columns.cover_url = cover === '' ? null : cover;
  }
  if (body.welcome_enabled !== undefined) columns.welcome_enabled = body.welcome_enabled ? 1 : 0;
  if (body.user_limit !== undefined) columns.user_limit = body.user_limit;
  if (body.position !== undefined) columns.position = body.position;
  const changes: ChannelChanges = { columns };
  if (body.allowed_role_ids !== undefined) {
    changes.allowedRoleIds = checkAllowedRoles(db, channel.server_id, body.allowed_role_ids);
  }
  return changes;
}
