import { badRequest } from '../http/errors.js';
import { saying, text } from '../http/schemas.js';

export const MIN_PASSWORD_LENGTH = 8;
const MAX_PASSWORD_LENGTH = 256;
const EMAIL_PATTERN = /^[^\s@]+@[^\s@]+\.[^\s@]+$/;

export function checkEmail(email: string): string {
  const trimmed = email.trim();
  if (trimmed.length > 254 || !EMAIL_PATTERN.test(trimmed)) throw badRequest('Введите корректный e-mail');
  return trimmed;
}

export function checkPassword(password: string): string {
  if (password.length < MIN_PASSWORD_LENGTH) throw badRequest('Пароль должен быть не короче 8 символов');
  if (password.length > MAX_PASSWORD_LENGTH) throw badRequest('Пароль слишком длинный');
  return password;
}

const USERNAME_LENGTH = 'Имя пользователя должно быть от 2 до 32 символов';
export const USERNAME = saying(USERNAME_LENGTH, text(32));

// "#" separates the name from the digits when adding a friend, and "@" starts a mention.
export function checkUsername(username: string): string {
  const trimmed = username.trim();
  if (trimmed.length < 2) throw badRequest(USERNAME_LENGTH);
  if (/[#@\p{Cc}]/u.test(trimmed)) throw badRequest('Имя пользователя не может содержать символы # и @');
  return trimmed;
}
