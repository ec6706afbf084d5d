import type { AttachmentKind, Message, NewAttachment } from '../../core/api';

/** What a message row shows for one attachment. */
export interface DisplayAttachment {
  id: string;
  name: string;
  size: number;
  type: string;
  url: string;
  spoiler: boolean;
}

/** A file in the composer's tray; its `url` is a local preview of the file. */
export interface PendingAttachment extends DisplayAttachment {
  uploadedUrl: string | null;
  uploadError: string | null;
}

export const isUploading = (entry: PendingAttachment): boolean =>
  entry.uploadedUrl === null && entry.uploadError === null;

// The wire record has no spoiler field; the mark travels as a file-name prefix, so every client of
// this program covers the file and shows its name without the prefix.
const SPOILER_PREFIX = 'SPOILER_';

function kindOf(type: string): AttachmentKind {
  if (type.startsWith('image/')) return 'image';
  if (type.startsWith('video/')) return 'video';
  if (type.startsWith('audio/')) return 'audio';
  return 'file';
}

export function toWireAttachment(entry: PendingAttachment): NewAttachment {
  return {
    file_name: entry.spoiler ? SPOILER_PREFIX + entry.name : entry.name,
    content_type: entry.type || 'application/octet-stream',
    size_bytes: Math.max(1, entry.size),
    storage_url: entry.uploadedUrl ?? '',
    kind: kindOf(entry.type),
  };
}

export function displayAttachmentsOf(message: Pick<Message, 'attachments'>): DisplayAttachment[] {
  return (message.attachments ?? []).map((attachment) => ({
    id: attachment.id,
    name: attachment.file_name.startsWith(SPOILER_PREFIX)
      ? attachment.file_name.slice(SPOILER_PREFIX.length)
      : attachment.file_name,
    size: attachment.size_bytes,
    type: attachment.content_type,
    url: attachment.storage_url,
    spoiler: attachment.file_name.startsWith(SPOILER_PREFIX),
  }));
}

/** A sent entry as its message shows it: the uploaded file, since the local preview is released. */
export function pendingAsDisplay(entry: PendingAttachment): DisplayAttachment {
  const { id, name, size, type, spoiler, uploadedUrl } = entry;
  return { id, name, size, type, url: uploadedUrl ?? '', spoiler };
}

/** Attachments by message for a loaded list: only messages that have any get an entry. */
export function attachmentsByMessage(messages: readonly Message[]): Record<string, DisplayAttachment[]> {
  const map: Record<string, DisplayAttachment[]> = {};
  for (const message of messages) {
    if (message.attachments?.length) map[message.id] = displayAttachmentsOf(message);
  }
  return map;
}
