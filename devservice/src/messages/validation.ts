import type { Db } from '../db/database.js';
import { badRequest } from '../http/errors.js';
import { body, integer, list, nullableText, object, saying, text } from '../http/schemas.js';
import { checkImageUrl } from '../http/urls.js';
import { ownUpload } from '../uploads/lookup.js';
import type { NewAttachment } from './store.js';

export const MAX_CONTENT_LENGTH = 4000;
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

/**
 * An attachment is a file uploaded to this service: its address must name one, and its size and type
 * are those stored with the upload, whatever the sender says.
 */
function checkAttachment(db: Db, origin: string, item: AttachmentFields): NewAttachment {
  const fileName = item.file_name;
  if (fileName.trim() === '') throw badRequest('Некорректное имя файла вложения');
  const storageUrl = checkImageUrl(item.storage_url, 'storage_url');
  if (storageUrl === '') throw badRequest('У вложения нет адреса');
  const upload = ownUpload(db, storageUrl, origin);
  if (upload === undefined) throw badRequest('Вложение должно быть загружено через сервис');
  return {
    file_name: fileName,
    content_type: upload.content_type,
    size_bytes: upload.size_bytes,
    storage_url: storageUrl,
    kind: attachmentKind(upload.content_type),
  };
}

export const checkAttachments = (
  db: Db,
  origin: string,
  value: AttachmentFields[] | null | undefined,
): NewAttachment[] => (value ?? []).map((item) => checkAttachment(db, origin, item));
