import type { Db } from '../db/database.js';
import { checkUsername } from '../auth/validation.js';
import { has, type JsonObject, nullableString, stringField } from '../http/body.js';
import { badRequest, conflict } from '../http/errors.js';
import { checkImageUrl } from '../http/urls.js';
import { userByTag, type UserRow } from './store.js';

const IMAGE_FIELDS = [
  'avatar_url',
  'banner_url',
  'avatar_frame_url',
  'profile_background_url',
  'profile_frame_url',
] as const;
const MAX_BIO_LENGTH = 190;

function checkDiscriminator(value: string): string {
  const trimmed = value.trim();
  if (!/^\d{1,32}$/.test(trimmed)) throw badRequest('Тег должен состоять только из цифр (от 1 до 32)');
  return trimmed;
}

function checkBio(value: string | null): string | null {
  if (value === null) return null;
  const trimmed = value.trim();
  if (trimmed.length > MAX_BIO_LENGTH) throw badRequest('«О себе» — не больше 190 символов');
  return trimmed === '' ? null : trimmed;
}

/** Applies the changed profile fields of a PATCH body; the name and tag stay unique together. */
export function updateProfile(db: Db, user: UserRow, body: JsonObject): void {
  const changes: Record<string, string | null> = {};
  const username = has(body, 'username')
    ? checkUsername(stringField(body, 'username', 'Некорректное имя пользователя'))
    : user.username;
  const discriminator = has(body, 'discriminator')
    ? checkDiscriminator(stringField(body, 'discriminator', 'Некорректный тег'))
    : user.discriminator;
  if (username !== user.username || discriminator !== user.discriminator) {
    const holder = userByTag(db, username, discriminator);
    if (holder !== undefined && holder.id !== user.id) throw conflict('Это имя с таким тегом уже занято');
    changes.username = username;
    changes.discriminator = discriminator;
  }
  if (has(body, 'bio')) changes.bio = checkBio(nullableString(body, 'bio', 'Некорректное поле «О себе»'));
  for (const field of IMAGE_FIELDS) {
    if (has(body, field))
      changes[field] = checkImageUrl(nullableString(body, field, 'Некорректная ссылка'), field);
  }
  const columns = Object.keys(changes);
  if (columns.length === 0) return;
  // Column names come from the fixed lists above, never from the request.
  const assignments = columns.map((column) => `${column} = @${column}`).join(', ');
  db.prepare(`UPDATE users SET ${assignments} WHERE id = @id`).run({ ...changes, id: user.id });
}
