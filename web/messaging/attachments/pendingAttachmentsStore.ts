import { create } from 'zustand';
import type { PendingAttachment } from './attachmentRecords';
import { registerAccountReset } from '../../core/accountScope';

export const MAX_PENDING_ATTACHMENTS = 10;

export interface PendingAttachmentsState {
  pending: PendingAttachment[];
  setPending(pending: PendingAttachment[]): void;
}

export const usePendingAttachmentsStore = create<PendingAttachmentsState>()((set) => ({
  pending: [],
  setPending: (pending) => set({ pending }),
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
