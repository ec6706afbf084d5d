import type { User, UserUpdate } from '../api';

export const TAG_REFUSED = 'Тег должен состоять только из цифр (от 1 до 32)';
export const PROFILE_SAVED = 'Профиль сохранён';
export const PROFILE_SAVE_FAILED = 'Не удалось сохранить профиль';

export interface AccountFields {
  username: string;
  tag: string;
  bio: string;
}

export function accountFieldsOf(user: User | null): AccountFields {
  return { username: user?.username ?? '', tag: user?.discriminator ?? '', bio: user?.bio ?? '' };
}

/** The tag field takes digits only; anything else typed or pasted is dropped as it arrives. */
export function digitsOnly(text: string): string {
  return text.replace(/\D/g, '');
}

/** The changes to send, or null when the tag is not 1 to 32 digits. */
export function accountChanges(fields: AccountFields): UserUpdate | null {
  const discriminator = fields.tag.trim();
  if (!/^\d{1,32}$/.test(discriminator)) return null;
  return { username: fields.username.trim(), discriminator, bio: fields.bio.trim() };
}
