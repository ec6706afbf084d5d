import type { Db } from '../db/database.js';
import { booleanField, has, type JsonObject, nullableString, stringField } from '../http/body.js';
import { badRequest, conflict, forbidden } from '../http/errors.js';
import { checkImageUrl } from '../http/urls.js';
import { hasLumeo, userById } from '../users/store.js';
import { ANIMATED_ICON_LEVEL, BANNER_LEVEL, serverLevel, TAG_ICON_LEVEL, TAG_LEVEL } from './levels.js';
import type { ServerRow } from './store.js';

const SLUG_PATTERN = /^[a-z0-9_-]{3,32}$/;
const TAG_PATTERN = /^[\p{Lu}\p{Nd}]{2,6}$/u;

export function checkServerName(value: string): string {
  const name = value.trim();
  if (name.length < 1 || name.length > 64) throw badRequest('Название сервера — от 1 до 64 символов');
  return name;
}

function checkSlug(db: Db, server: ServerRow, value: string): string {
  const slug = value.trim();
  if (!SLUG_PATTERN.test(slug)) throw badRequest('ID сервера — от 3 до 32 символов: a–z, 0–9, «_» и «-»');
  const holder = db.prepare('SELECT id FROM servers WHERE slug = ?').get(slug) as { id: string } | undefined;
  if (holder !== undefined && holder.id !== server.id) throw conflict('Этот ID сервера уже занят');
  return slug;
}

function checkTag(db: Db, server: ServerRow, value: string | null): string | null {
  const tag = (value ?? '').trim();
  if (tag === '') return null;
  if (!TAG_PATTERN.test(tag)) throw badRequest('Тег сервера — от 2 до 6 заглавных букв или цифр');
  if (tag === server.tag) return tag;
  if (!server.tag && serverLevel(db, server.id) < TAG_LEVEL) {
    throw forbidden('Тег сервера доступен с 4 уровня топлива');
  }
  const holder = db.prepare('SELECT id FROM servers WHERE tag = ?').get(tag) as { id: string } | undefined;
  if (holder !== undefined && holder.id !== server.id) throw conflict('Такой тег уже занят другим сервером');
  return tag;
}

function checkTagIcon(db: Db, server: ServerRow, value: string | null): string {
  const url = checkImageUrl(value, 'tag_icon_url');
  if (url !== '' && url !== server.tag_icon_url && serverLevel(db, server.id) < TAG_ICON_LEVEL) {
    throw forbidden('Значок тега доступен с 5 уровня топлива');
  }
  return url;
}

function isAnimatedImage(db: Db, url: string): boolean {
  if (/\.gif($|\?)/i.test(url)) return true;
  const name = /\/uploads\/([A-Za-z0-9_-]+)$/.exec(url)?.[1];
  if (name === undefined) return false;
  const upload = db.prepare('SELECT content_type FROM uploads WHERE name = ?').get(name) as
    { content_type: string } | undefined;
  return upload?.content_type === 'image/gif';
}

function checkIcon(db: Db, server: ServerRow, value: string | null): string {
  const url = checkImageUrl(value, 'icon_url');
  if (
    url !== '' &&
    url !== server.icon_url &&
    isAnimatedImage(db, url) &&
    serverLevel(db, server.id) < ANIMATED_ICON_LEVEL
  ) {
    throw forbidden('Анимированный значок доступен с 3 уровня топлива');
  }
  return url;
}

// The banner comes with the first level, or with the owner's subscription.
function checkBanner(db: Db, server: ServerRow, value: string | null): string {
  const url = checkImageUrl(value, 'banner_url');
  if (url === '' || url === server.banner_url || serverLevel(db, server.id) >= BANNER_LEVEL) return url;
  const owner = userById(db, server.owner_id);
  if (owner === undefined || !hasLumeo(owner)) {
    throw forbidden(
      'Баннер доступен серверам с топливом (уровень 1 и выше) или владельцу с «Lumeo-подпиской»',
    );
  }
  return url;
}

function checkLimited(value: string, max: number, message: string): string {
  const text = value.trim();
  if (text.length > max) throw badRequest(message);
  return text;
}

/** The validated column changes of a server update; only fields present in the body change. */
export function serverChanges(
  db: Db,
  server: ServerRow,
  body: JsonObject,
): Record<string, string | number | null> {
  const changes: Record<string, string | number | null> = {};
  const text = (key: string) => stringField(body, key, `Некорректное поле ${key}`);
  const image = (key: string) => nullableString(body, key, `Некорректное поле ${key}`);
  if (has(body, 'name')) changes.name = checkServerName(text('name'));
  if (has(body, 'slug')) changes.slug = checkSlug(db, server, text('slug'));
  if (has(body, 'description')) {
    changes.description = checkLimited(image('description') ?? '', 50, 'Описание — не больше 50 символов');
  }
  if (has(body, 'category')) {
    changes.category = checkLimited(image('category') ?? '', 48, 'Категория — не больше 48 символов');
  }
  if (has(body, 'icon_url')) changes.icon_url = checkIcon(db, server, image('icon_url'));
  if (has(body, 'banner_url')) changes.banner_url = checkBanner(db, server, image('banner_url'));
  if (has(body, 'discoverable'))
    changes.discoverable = booleanField(body, 'discoverable', 'Некорректный флаг') ? 1 : 0;
  if (has(body, 'tag')) changes.tag = checkTag(db, server, image('tag'));
  if (has(body, 'tag_icon_url')) changes.tag_icon_url = checkTagIcon(db, server, image('tag_icon_url'));
  return changes;
}

export function applyServerChanges(
  db: Db,
  serverId: string,
  changes: Record<string, string | number | null>,
): void {
  const columns = Object.keys(changes);
  if (columns.length === 0) return;
  // Column names come from serverChanges' fixed keys, never from the request.
  const assignments = columns.map((column) => `${column} = @${column}`).join(', ');
  db.prepare(`UPDATE servers SET ${assignments} WHERE id = @id`).run({ ...changes, id: serverId });
}
