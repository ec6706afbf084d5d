import { create } from 'zustand';
import { registerAccountReset } from '../accountScope';

// Whether the account's own profile dialog is open; it closes with the account.

export const useProfileDialogStore = create<{ open: boolean }>()(() => ({ open: false }));

export function openProfileDialog(): void {
  useProfileDialogStore.setState({ open: true });
}

export function closeProfileDialog(): void {
  useProfileDialogStore.setState({ open: false });
}

registerAccountReset('profileDialog', closeProfileDialog);
