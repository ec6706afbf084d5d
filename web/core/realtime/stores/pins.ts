import { create } from 'zustand';
import type { PinnedMessage } from '../../api/records';
import { sameId } from '../../ids';

// The active channel's pins. The channel load replaces them; gateway frames keep them current.

export interface PinsState {
  pins: PinnedMessage[];
  setPins(pins: PinnedMessage[]): void;
}

export const usePinsStore = create<PinsState>()((set) => ({
  pins: [],
  setPins: (pins) => set({ pins }),
}));

/** New pins go first; a pin already held for that message stays as it is. */
export function addPin(pin: PinnedMessage): void {
  const { pins, setPins } = usePinsStore.getState();
  if (pins.some((existing) => sameId(existing.message_id, pin.message_id))) return;
  setPins([pin, ...pins]);
}

export function removePin(messageId: string): void {
  const { pins, setPins } = usePinsStore.getState();
  const kept = pins.filter((pin) => !sameId(pin.message_id, messageId));
  if (kept.length !== pins.length) setPins(kept);
}

/** An edited message carries its new text and edit time into its pin. */
export function updatePinnedText(messageId: string, content: string, updatedAt: string | null): void {
  const { pins, setPins } = usePinsStore.getState();
  if (!pins.some((pin) => sameId(pin.message_id, messageId))) return;
  setPins(
    pins.map((pin) => (sameId(pin.message_id, messageId) ? { ...pin, content, updated_at: updatedAt } : pin)),
  );
}
