import type { Db } from '../db/database.js';
import {
  booleanField,
  has,
  integerField,
  type JsonObject,
  nullableString,
  stringField,
  stringList,
} from '../http/body.js';
import { badRequest, forbidden } from '../http/errors.js';
import { checkImageUrl } from '../http/urls.js';
import { CHANNEL_COVER_LEVEL, serverLevel } from '../servers/levels.js';
import { CHANNEL_TYPES, type ChannelRow, type ChannelType } from './store.js';

// A rules channel keeps the whole rules text in its topic; every other topic is a short line.
const MAX_RULES_LENGTH = 65_536;
const MAX_TOPIC_LENGTH = 1024;
const MAX_SLOWMODE_SECONDS = 6 * 60 * 60;
const MAX_USER_LIMIT = 999;

export function checkChannelName(value: string): string {
  const name = value.trim();
  if (name.length < 1 || name.length > 64) throw badRequest('Название канала — от 1 до 64 символов');
  return name;
}

export function checkChannelType(value: unknown): ChannelType {
  if (!CHANNEL_TYPES.includes(value as ChannelType)) throw badRequest('Неизвестный тип канала');
  return value as ChannelType;
}

/** Role ids that belong to the server and are not "@everyone"; duplicates collapse. */
export function checkAllowedRoles(db: Db, serverId: string, roleIds: readonly string[]): string[] {
  const unique = [...new Set(roleIds)];
  const known = db.prepare('SELECT 1 FROM roles WHERE id = ? AND server_id = ? AND is_everyone = 0');
  if (!unique.every((roleId) => known.get(roleId, serverId) !== undefined)) {
    throw badRequest('Среди ролей канала есть неизвестная роль');
  }
  return unique;
}

function checkRange(value: number, min: number, max: number, message: string): number {
  if (value < min || value > max) throw badRequest(message);
  return value;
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

export function channelChanges(db: Db, channel: ChannelRow, body: JsonObject): ChannelChanges {
  const columns: Record<string, string | number | null> = {};
  if (has(body, 'name')) columns.name = checkChannelName(stringField(body, 'name', 'Некорректное название'));
  if (has(body, 'topic')) {
    const topic = nullableString(body, 'topic', 'Некорректная тема');
    checkTopicLength(channel.channel_type, topic ?? '');
    columns.topic = topic === null || topic.trim() === '' ? null : topic;
  }
  if (has(body, 'slowmode_seconds')) {
    const seconds = integerField(body, 'slowmode_seconds', 'Некорректный медленный режим');
    columns.slowmode_seconds = checkRange(
      seconds,
      0,
      MAX_SLOWMODE_SECONDS,
      'Медленный режим — от 0 до 6 часов',
    );
  }
  if (has(body, 'is_nsfw')) columns.is_nsfw = booleanField(body, 'is_nsfw', 'Некорректный флаг 18+') ? 1 : 0;
  if (has(body, 'cover_url')) {
    const cover = checkImageUrl(nullableString(body, 'cover_url', 'Некорректная обложка'), 'cover_url');
    if (
      cover !== '' &&
      cover !== channel.cover_url &&
      serverLevel(db, channel.server_id) < CHANNEL_COVER_LEVEL
    ) {
      throw forbidden('Обложки каналов доступны со 2 уровня топлива');
    }
    columns.cover_url = cover === '' ? null : cover;
  }
  if (has(body, 'welcome_enabled')) {
    columns.welcome_enabled = booleanField(body, 'welcome_enabled', 'Некорректный флаг') ? 1 : 0;
  }
  if (has(body, 'user_limit')) {
    columns.user_limit =
      body.user_limit === null
        ? null
        : checkRange(
            integerField(body, 'user_limit', 'Некорректный лимит'),
            1,
            MAX_USER_LIMIT,
            'Лимит участников — от 1 до 999',
          );
  }
  if (has(body, 'position')) {
    columns.position = checkRange(
      integerField(body, 'position', 'Некорректная позиция'),
      0,
      100_000,
      'Некорректная позиция',
    );
  }
  const changes: ChannelChanges = { columns };
  if (has(body, 'allowed_role_ids')) {
    const roleIds = stringList(body, 'allowed_role_ids', 'Некорректный список ролей');
    changes.allowedRoleIds = checkAllowedRoles(db, channel.server_id, roleIds);
  }
  return changes;
}

export function setAllowedRoles(db: Db, channelId: string, roleIds: readonly string[]): void {
  db.prepare('DELETE FROM channel_roles WHERE channel_id = ?').run(channelId);
  const insert = db.prepare('INSERT INTO channel_roles (channel_id, role_id) VALUES (?, ?)');
  for (const roleId of roleIds) insert.run(channelId, roleId);
}
