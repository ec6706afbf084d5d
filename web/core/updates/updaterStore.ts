import { create } from 'zustand';
import { useShellStore } from '../shell';

// What the page knows about updates: the version the last probe found, whether an install runs,
// and the what's-new dialog shown inside the page when its own window could not open.

export interface WhatsNewNotes {
  version: string;
  notes: string;
}

export interface UpdaterState {
  availableVersion: string | null;
  busy: boolean;
  inPageWhatsNew: WhatsNewNotes | null;
}

export const useUpdaterStore = create<UpdaterState>()(() => ({
  availableVersion: null,
  busy: false,
  inPageWhatsNew: null,
}));

/** The announcement dialog waits while this one is shown, so the shell hears about it too. */
export function setInPageWhatsNew(whatsNew: WhatsNewNotes | null): void {
  useUpdaterStore.setState({ inPageWhatsNew: whatsNew });
  useShellStore.getState().setWhatsNewOpen(whatsNew !== null);
}
