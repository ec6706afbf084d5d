// The attachment intake: every file from paste, drop or the file chooser comes through `addFiles`.
import { uploadImage } from '../../core/api';
import { requireAccessToken } from '../../core/auth';
import { useClientStore } from '../../core/store';
import { errorText } from '../../core/api';
import type { PendingAttachment } from './attachmentRecords';
import {
  MAX_PENDING_ATTACHMENTS,
  revokePreview,
  updatePending,
  usePendingAttachmentsStore,
} from './pendingAttachmentsStore';

const UPLOAD_FAILED = 'не удалось загрузить';

function previewUrl(file: File): string {
  return typeof URL.createObjectURL === 'function' ? URL.createObjectURL(file) : '';
}

function pendingEntry(file: File): PendingAttachment {
  return {
    id: crypto.randomUUID(),
    name: file.name,
    size: file.size,
    type: file.type,
    url: previewUrl(file),
    spoiler: false,
    uploadedUrl: null,
    uploadError: null,
  };
}

function upload(entry: PendingAttachment, file: File): void {
  const failed = (error: unknown) =>
    updatePending(entry.id, { uploadError: errorText(error, UPLOAD_FAILED) });
  try {
    const serverId = useClientStore.getState().activeServerId;
    uploadImage(requireAccessToken(), file, serverId).then(
      (uploadedUrl) => updatePending(entry.id, { uploadedUrl }),
      failed,
    );
  } catch (error) {
    failed(error);
  }
}

/** Takes as many files of the batch as the tray has room for and uploads each; signed out, each
 * fails at once with the signed-out text. Files beyond the room get no preview and no upload. */
export function addFiles(files: readonly File[]): void {
  const { pending, setPending } = usePendingAttachmentsStore.getState();
  const room = Math.max(0, MAX_PENDING_ATTACHMENTS - pending.length);
  const taken = files.slice(0, room).map((file) => ({ file, entry: pendingEntry(file) }));
  if (taken.length === 0) return;
  setPending([...pending, ...taken.map(({ entry }) => entry)]);
  taken.forEach(({ file, entry }) => upload(entry, file));
}

export function removePendingAttachment(id: string): void {
  const { pending, setPending } = usePendingAttachmentsStore.getState();
  const entry = pending.find((candidate) => candidate.id === id);
  if (entry) revokePreview(entry);
  setPending(pending.filter((candidate) => candidate.id !== id));
}
