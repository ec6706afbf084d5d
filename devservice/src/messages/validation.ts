import { badRequest } from '../http/errors.js';
import { body, integer, list, nullableText, object, saying, text } from '../http/schemas.js';
import { checkImageUrl } from '../http/urls.js';
import type { NewAttachment } from './store.js';

export const MAX_CONTENT_LENGTH = 4000;
const MIME_PATTERN = /^[a-z0-9][a-z0-9!#$&^_.+-]*\/[a-z0-9][a-z0-9!#$&^_.+-]*$/i;
const ATTACHMENT_KINDS = new Set(['image', 'video', 'audio']);

/** Counted in UTF-16 code units, as the client's text fields count. */
export const CONTENT = saying('Сообщение длиннее 4000 символов', nullableText(MAX_CONTENT_LENGTH));
/** The sender's key for a retried send: one message however often it comes. */
export const CLIENT_NONCE = saying('Некорректный client_nonce', {
  anyOf: [{ type: 'null' }, text(100, 1)],
});

export interface AttachmentFields {
  file_name: string;
  content_type: string;
  size_bytes: number;
  storage_url: string;
}

export interface NewMessageFields {
  content?: string | null;
  client_nonce?: string | null;
  reply_to_message_id?: string | null;
  attachments?: AttachmentFields[] | null;
}

const ATTACHMENT = object(
  {
    file_name: saying('Некорректное имя файла вложения', text(255)),
    content_type: saying('Некорректный тип вложения', text(255)),
    size_bytes: saying('Некорректный размер вложения', integer(1, Number.MAX_SAFE_INTEGER)),
    storage_url: text(2048),
  },
  ['file_name', 'content_type', 'size_bytes', 'storage_url'],
);

export const NEW_MESSAGE = body({
  content: CONTENT,
  client_nonce: CLIENT_NONCE,
  reply_to_message_id: nullableText(128),
  attachments: {
    anyOf: [{ type: 'null' }, saying('Не больше 10 вложений в сообщении', list(ATTACHMENT, 10))],
  },
});

export function checkContent(value: string | null | undefined, hasAttachments: boolean): string {
  const content = value ?? '';
  if (content.trim() === '' && !hasAttachments) throw badRequest('Сообщение не может быть пустым');
  return content;
}

export const attachmentKind = (contentType: string): string => {
  const major = contentType.split('/')[0]!.toLowerCase();
  return ATTACHMENT_KINDS.has(major) ? major : 'file';
};

function checkAttachment(item: AttachmentFields): NewAttachment {
  const { file_name: fileName, content_type: contentType } = item;
  if (fileName.trim() === '') throw badRequest('Некорректное имя файла вложения');
  if (!MIME_PATTERN.test(contentType)) throw badRequest('Некорректный тип вложения');
  const storageUrl = checkImageUrl(item.storage_url, 'storage_url');
  if (storageUrl === '') throw badRequest('У вложения нет адреса');
  return {
    file_name: fileName,
    content_type: contentType,
    size_bytes: item.size_bytes,
    storage_url: storageUrl,
    kind: attachmentKind(contentType),
  };
}

export const checkAttachments = (value: AttachmentFields[] | null | undefined): NewAttachment[] =>
  (value ?? []).map(checkAttachment);
