import type { Db } from '../db/database.js';
import { badRequest, conflict, forbidden } from '../http/errors.js';
import { body, boolean, IMAGE_URL, nullableText, saying, text } from '../http/schemas.js';
import type { PictureField } from '../context.js';
import { hasLumeo, userById } from '../users/store.js';
import { ANIMATED_ICON_LEVEL, BANNER_LEVEL, serverLevel, TAG_ICON_LEVEL, TAG_LEVEL } from './levels.js';
import { serverIdWith, type ServerRow, updateServerColumns, uploadContentType } from './store.js';

const SLUG_PATTERN = /^[a-z0-9_-]{3,32}$/;
const TAG_PATTERN = /^[\p{Lu}\p{Nd}]{2,6}$/u;
const NAME_RULE = 'Название сервера — от 1 до 64 символов';
const SLUG_RULE = 'ID сервера — от 3 до 32 символов: a–z, 0–9, «_» и «-»';
const TAG_RULE = 'Тег сервера — от 2 до 6 заглавных букв или цифр';

/** Who changes a server's settings: the storage, and the pictures that person may put up. */
export interface ServerEditor {
  db: Db;
  checkPicture: (field: PictureField, value: string | null, current: string) => string;
}

export const SERVER_NAME = saying(NAME_RULE, text(64));

export interface ServerSettings {
  name?: string;
  slug?: string;
  description?: string | null;
  category?: string | null;
  icon_url?: string | null;
  banner_url?: string | null;
  discoverable?: boolean;
  tag?: string | null;
  tag_icon_url?: string | null;
}

export const SERVER_SETTINGS = body({
  name: SERVER_NAME,
  slug: saying(SLUG_RULE, text(32)),
  description: saying('Описание — не больше 50 символов', nullableText(50)),
  category: saying('Категория — не больше 48 символов', nullableText(48)),
  icon_url: IMAGE_URL,
  banner_url: IMAGE_URL,
  discoverable: boolean,
  tag: saying(TAG_RULE, nullableText(6)),
  tag_icon_url: IMAGE_URL,
});

export function checkServerName(value: string): string {
  const name = value.trim();
  if (name.length < 1) throw badRequest(NAME_RULE);
  return name;
}

function checkSlug(db: Db, server: ServerRow, value: string): string {
  const slug = value.trim();
  if (!SLUG_PATTERN.test(slug)) throw badRequest(SLUG_RULE);
  const holder = serverIdWith(db, 'slug', slug);
  if (holder !== undefined && holder !== server.id) throw conflict('Этот ID сервера уже занят');
  return slug;
}

function checkTag(db: Db, server: ServerRow, value: string | null): string | null {
  const tag = (value ?? '').trim();
  if (tag === '') return null;
  if (!TAG_PATTERN.test(tag)) throw badRequest(TAG_RULE);
  if (tag === server.tag) return tag;
  if (!server.tag && serverLevel(db, server.id) < TAG_LEVEL) {
    throw forbidden('Тег сервера доступен с 4 уровня топлива');
  }
  const holder = serverIdWith(db, 'tag', tag);
  if (holder !== undefined && holder !== server.id) throw conflict('Такой тег уже занят другим сервером');
  return tag;
}

function checkTagIcon(editor: ServerEditor, server: ServerRow, value: string | null): string {
  const { db } = editor;
  const url = editor.checkPicture('tag_icon_url', value, server.tag_icon_url);
  if (url !== '' && url !== server.tag_icon_url && serverLevel(db, server.id) < TAG_ICON_LEVEL) {
    throw forbidden('Значок тега доступен с 5 уровня топлива');
  }
  return url;
}

function isAnimatedImage(db: Db, url: string): boolean {
  if (/\.gif($|\?)/i.test(url)) return true;
  const name = /\/uploads\/([A-Za-z0-9_-]+)$/.exec(url)?.[1];
  if (name === undefined) return false;
  return uploadContentType(db, name) === 'image/gif';
}

function checkIcon(editor: ServerEditor, server: ServerRow, value: string | null): string {
  const { db } = editor;
  const url = editor.checkPicture('icon_url', value, server.icon_url);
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
function checkBanner(editor: ServerEditor, server: ServerRow, value: string | null): string {
  const { db } = editor;
  const url = editor.checkPicture('banner_url', value, server.banner_url);
  if (url === '' || url === server.banner_url || serverLevel(db, server.id) >= BANNER_LEVEL) return url;
  const owner = userById(db, server.owner_id);
  if (owner === undefined || !hasLumeo(owner)) {
    throw forbidden(
      'Баннер доступен серверам с топливом (уровень 1 и выше) или владельцу с «Lumeo-подпиской»',
    );
  }
  return url;
}

/**
 * The validated column changes of a server update, made by `editor`; only fields present in the body
 * change.
 */
export function serverChanges(
  editor: ServerEditor,
  server: ServerRow,
  body: ServerSettings,
): Record<string, string | number | null> {
  const { db } = editor;
  const changes: Record<string, string | number | null> = {};
  if (body.name !== undefined) changes.name = checkServerName(body.name);
  if (body.slug !== undefined) changes.slug = checkSlug(db, server, body.slug);
  if (body.description !== undefined) changes.description = (body.description ?? '').trim();
  if (body.category !== undefined) changes.category = (body.category ?? '').trim();
  if (body.icon_url !== undefined) changes.icon_url = checkIcon(editor, server, body.icon_url);
  if (body.banner_url !== undefined) changes.banner_url = checkBanner(editor, server, body.banner_url);
  if (body.discoverable !== undefined) changes.discoverable = body.discoverable ? 1 : 0;
  if (body.tag !== undefined) changes.tag = checkTag(db, server, body.tag);
  if (body.tag_icon_url !== undefined) changes.tag_icon_url = checkTagIcon(editor, server, body.tag_icon_url);
  return changes;
}

export function applyServerChanges(
  db: Db,
  serverId: string,
  changes: Record<string, string | number | null>,
): void {
  // Column names come from serverChanges' fixed keys, never from the request.
  updateServerColumns(db, serverId, changes);
}
