import { badRequest } from '../http/errors.js';
import { saying, text } from '../http/schemas.js';

const USERNAME_LENGTH = 'Имя пользователя должно быть от 2 до 32 символов';
export const USERNAME = saying(USERNAME_LENGTH, text(32));

// "#" separates the name from the digits when adding a friend, and "@" starts a mention.
export function checkUsername(username: string): string {
  const trimmed = username.trim();
  if (trimmed.length < 2) throw badRequest(USERNAME_LENGTH);
  if (/[#@\p{Cc}]/u.test(trimmed)) throw badRequest('Имя пользователя не может содержать символы # и @');
  return trimmed;
}
