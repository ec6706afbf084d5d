import { create } from 'zustand';
import type { PendingAttachment } from './attachmentRecords';
import { registerAccountReset } from '../../core/accountScope';

export const MAX_PENDING_ATTACHMENTS = 10;

export interface PendingAttachmentsState {
  pending: PendingAttachment[];
  setPending(pending: PendingAttachment[]): void;
}

// The cap holds on every path into the tray, a failed send putting its files back included: what
// is there first stays, and the files beyond the cap are let go with their previews.
export const usePendingAttachmentsStore = create<PendingAttachmentsState>()((set) => ({
  pending: [],
  setPending: (pending) => {
    pending.slice(MAX_PENDING_ATTACHMENTS).forEach(revokePreview);
    set({ pending: pending.slice(0, MAX_PENDING_ATTACHMENTS) });
  },
}));

export function updatePending(id: string, changes: Partial<PendingAttachment>): void {
  const { pending, setPending } = usePendingAttachmentsStore.getState();
  setPending(pending.map((entry) => (entry.id === id ? { ...entry, ...changes } : entry)));
}

/** A preview's object URL holds the whole file in memory until it is revoked. */
export function revokePreview(entry: PendingAttachment): void {
  if (entry.url && typeof URL.revokeObjectURL === 'function') URL.revokeObjectURL(entry.url);
}

/** Empties the tray, releasing every preview. */
export function clearPendingAttachments(): void {
  const { pending, setPending } = usePendingAttachmentsStore.getState();
  pending.forEach(revokePreview);
  setPending([]);
}

registerAccountReset('pendingAttachments', clearPendingAttachments);
