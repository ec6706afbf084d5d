import type { Db } from '../db/database.js';
import { badRequest, conflict } from '../http/errors.js';
import { body, IMAGE_URL, nullableText, saying, text } from '../http/schemas.js';
import { updateUserColumns, userByTag, type UserRow } from './store.js';
import { checkUsername, USERNAME } from './username.js';

const IMAGE_FIELDS = [
  'avatar_url',
  'banner_url',
  'avatar_frame_url',
  'profile_background_url',
  'profile_frame_url',
] as const;
const DISCRIMINATOR_RULE = 'Тег должен состоять только из цифр (от 1 до 32)';

type ImageField = (typeof IMAGE_FIELDS)[number];

export type ProfileChanges = {
  username?: string;
  discriminator?: string;
  bio?: string | null;
} & Partial<Record<ImageField, string | null>>;

export const PROFILE_CHANGES = body({
  username: USERNAME,
  discriminator: saying(DISCRIMINATOR_RULE, text(32)),
  bio: saying('«О себе» — не больше 190 символов', nullableText(190)),
  ...Object.fromEntries(IMAGE_FIELDS.map((field) => [field, IMAGE_URL])),
});

function checkDiscriminator(value: string): string {
  const trimmed = value.trim();
  if (!/^\d{1,32}$/.test(trimmed)) throw badRequest(DISCRIMINATOR_RULE);
  return trimmed;
}

const bioOf = (value: string | null): string | null => (value?.trim() ? value.trim() : null);

/** Applies the changed profile fields of a PATCH body; the name and tag stay unique together. */
export function updateProfile(
  db: Db,
  user: UserRow,
  body: ProfileChanges,
  checkPicture: (field: ImageField, value: string | null, current: string) => string,
): void {
  const changes: Record<string, string | null> = {};
  const username = body.username === undefined ? user.username : checkUsername(body.username);
  const discriminator =
    body.discriminator === undefined ? user.discriminator : checkDiscriminator(body.discriminator);
  if (username !== user.username || discriminator !== user.discriminator) {
    const holder = userByTag(db, username, discriminator);
    if (holder !== undefined && holder.id !== user.id) throw conflict('Это имя с таким тегом уже занято');
    changes.username = username;
    changes.discriminator = discriminator;
  }
  if (body.bio !== undefined) changes.bio = bioOf(body.bio);
  for (const field of IMAGE_FIELDS) {
    const url = body[field];
    if (url !== undefined) changes[field] = checkPicture(field, url, user[field]);
  }
  // Column names come from the fixed lists above, never from the request.
  updateUserColumns(db, user.id, changes);
}
