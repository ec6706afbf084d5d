import { create } from 'zustand';
import type { Channel } from '../../core/api';
import { settings } from '../../core/settings';
import { registerAccountReset } from '../../core/accountScope';

// The channel panel's own state: folded categories (kept on this machine), the drag marks, and
// which channel dialog is open.

export type CreatableKind = 'text' | 'voice' | 'category';

export type ChannelDialog =
  { kind: 'create'; channelType: CreatableKind } | { kind: 'settings'; channel: Channel };

export interface ChannelPanelState {
  collapsedCategoryIds: string[];
  draggingId: string | null;
  dropTargetId: string | null;
  dialog: ChannelDialog | null;
  /** Writes storage first, so the folds survive a reload. */
  setCollapsedCategoryIds(ids: string[]): void;
  setDrag(draggingId: string | null, dropTargetId: string | null): void;
  setDialog(dialog: ChannelDialog | null): void;
}

export const useChannelPanelStore = create<ChannelPanelState>()((set) => ({
  collapsedCategoryIds: settings.collapsedCategories.read(),
  draggingId: null,
  dropTargetId: null,
  dialog: null,
  setCollapsedCategoryIds: (collapsedCategoryIds) => {
    settings.collapsedCategories.write(collapsedCategoryIds);
    set({ collapsedCategoryIds });
  },
  setDrag: (draggingId, dropTargetId) => set({ draggingId, dropTargetId }),
  setDialog: (dialog) => set({ dialog }),
}));

export function openChannelDialog(dialog: ChannelDialog): void {
  useChannelPanelStore.getState().setDialog(dialog);
}

export function closeChannelDialog(): void {
  useChannelPanelStore.getState().setDialog(null);
}

/** Closes the open channel dialog and forgets a drag in progress; the folds stay. */
export function closeChannelDialogAndDrag(): void {
  useChannelPanelStore.setState({ dialog: null, draggingId: null, dropTargetId: null });
}

registerAccountReset('channelPanel', closeChannelDialogAndDrag);
