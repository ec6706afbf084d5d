// The attachment intake: every file from paste, drop or the file chooser comes through `addFiles`.
import { uploadImage } from '../../core/api/ApiClient';
import { useClientStore } from '../../core/store/ClientStore';
import { errorText } from '../errorText';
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

function upload(token: string, entry: PendingAttachment, file: File): void {
  const serverId = useClientStore.getState().activeServerId;
  uploadImage(token, file, serverId).then(
    (uploadedUrl) => updatePending(entry.id, { uploadedUrl }),
    (error: unknown) => updatePending(entry.id, { uploadError: errorText(error, UPLOAD_FAILED) }),
  );
}

/** Takes the first ten files of the batch into the tray and uploads each while signed in. */
export function addFiles(files: readonly File[]): void {
  const taken = files.slice(0, MAX_PENDING_ATTACHMENTS).map((file) => ({ file, entry: pendingEntry(file) }));
  if (taken.length === 0) return;
  const { pending, setPending } = usePendingAttachmentsStore.getState();
  setPending([...pending, ...taken.map(({ entry }) => entry)].slice(0, MAX_PENDING_ATTACHMENTS));
  const token = useClientStore.getState().session?.accessToken;
  if (token) taken.forEach(({ file, entry }) => upload(token, entry, file));
}

export function removePendingAttachment(id: string): void {
  const { pending, setPending } = usePendingAttachmentsStore.getState();
  const entry = pending.find((candidate) => candidate.id === id);
  if (entry) revokePreview(entry);
  setPending(pending.filter((candidate) => candidate.id !== id));
}
