import { type JsonObject } from '../http/body.js';
import { badRequest } from '../http/errors.js';
import { checkImageUrl } from '../http/urls.js';
import type { NewAttachment } from './store.js';

export const MAX_CONTENT_LENGTH = 4000;
const MAX_ATTACHMENTS = 10;
const MIME_PATTERN = /^[a-z0-9][a-z0-9!#$&^_.+-]*\/[a-z0-9][a-z0-9!#$&^_.+-]*$/i;
const ATTACHMENT_KINDS = new Set(['image', 'video', 'audio']);

/** Counted in UTF-16 code units, as the client's text fields count. */
export function checkContent(value: unknown, hasAttachments: boolean): string {
  const content = value ?? '';
  if (typeof content !== 'string') throw badRequest('Текст сообщения должен быть строкой');
  if (content.length > MAX_CONTENT_LENGTH) throw badRequest('Сообщение длиннее 4000 символов');
  if (content.trim() === '' && !hasAttachments) throw badRequest('Сообщение не может быть пустым');
  return content;
}

export const attachmentKind = (contentType: string): string => {
  const major = contentType.split('/')[0]!.toLowerCase();
  return ATTACHMENT_KINDS.has(major) ? major : 'file';
};

function checkAttachment(value: unknown): NewAttachment {
  if (typeof value !== 'object' || value === null) throw badRequest('Некорректное вложение');
  const item = value as JsonObject;
  const { file_name: fileName, content_type: contentType, size_bytes: size, storage_url: url } = item;
  if (typeof fileName !== 'string' || fileName.trim() === '' || fileName.length > 255) {
    throw badRequest('Некорректное имя файла вложения');
  }
  if (typeof contentType !== 'string' || !MIME_PATTERN.test(contentType)) {
    throw badRequest('Некорректный тип вложения');
  }
  if (typeof size !== 'number' || !Number.isSafeInteger(size) || size < 1) {
    throw badRequest('Некорректный размер вложения');
  }
  const storageUrl = checkImageUrl(typeof url === 'string' ? url : null, 'storage_url');
  if (storageUrl === '') throw badRequest('У вложения нет адреса');
  return {
    file_name: fileName,
    content_type: contentType,
    size_bytes: size,
    storage_url: storageUrl,
    kind: attachmentKind(contentType),
  };
}

export function checkAttachments(value: unknown): NewAttachment[] {
  if (value === undefined || value === null) return [];
  if (!Array.isArray(value)) throw badRequest('Вложения должны быть списком');
  if (value.length > MAX_ATTACHMENTS) throw badRequest('Не больше 10 вложений в сообщении');
  return value.map(checkAttachment);
}

export function checkNonce(value: unknown): string | null {
  if (value === undefined || value === null) return null;
  if (typeof value !== 'string' || value.length === 0 || value.length > 100)
    throw badRequest('Некорректный client_nonce');
  return value;
}
