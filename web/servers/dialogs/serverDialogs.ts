import { create } from 'zustand';
import { registerAccountReset } from '../../core/accountScope';

// Which server dialog is open. Header buttons and menus open them; `ServerDialogs` draws them.

export type ServerDialog =
  | { kind: 'profile'; serverId: string }
  | { kind: 'delete'; serverId: string }
  | { kind: 'roles'; serverId: string }
  | { kind: 'createServer' };

interface ServerDialogState {
  open: ServerDialog | null;
}

export const useServerDialogs = create<ServerDialogState>()(() => ({ open: null }));

export function openServerDialog(dialog: ServerDialog): void {
  useServerDialogs.setState({ open: dialog });
}

export function closeServerDialog(): void {
  useServerDialogs.setState({ open: null });
}

registerAccountReset('serverDialogs', closeServerDialog);
