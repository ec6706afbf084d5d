import { badRequest } from '../http/errors.js';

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
