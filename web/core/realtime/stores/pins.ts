import type { Message, PinnedMessage } from '../../api';
import { sameId } from '../../ids';
import { createAccountStore } from '../../accountScope';

// The active channel's pins. The channel load replaces them; gateway frames and this client's own
// pin, edit and delete answers change them through `applyPinChange` (channelPins.ts).

export interface PinsState {
  pins: PinnedMessage[];
  setPins(pins: PinnedMessage[]): void;
}

export const usePinsStore = createAccountStore<PinsState>('pins', (set) => ({
  pins: [],
  setPins: (pins) => set({ pins }),
}));

/** A pin added, a message unpinned or deleted, or a pinned message edited, in one channel. */
export type PinChange =
  | { kind: 'pin'; pin: PinnedMessage }
  | { kind: 'unpin'; channelId: string; messageId: string }
  | { kind: 'edit'; channelId: string; messageId: string; content: string; updatedAt: string | null };

export function pinChangeChannel(change: PinChange): string {
  return change.kind === 'pin' ? change.pin.channel_id : change.channelId;
}

/** What an edit or a deletion of a message does to its pin, if it has one. */
export function pinChangeOfMessage(op: 'message.update' | 'message.delete', message: Message): PinChange {
  const target = { channelId: message.channel_id, messageId: message.id };
  return op === 'message.delete'
    ? { kind: 'unpin', ...target }
    : { kind: 'edit', ...target, content: message.content, updatedAt: message.updated_at ?? null };
}

/** New pins go first and a pin already held stays as it is; an edit carries the message's new
 * text and edit time into its pin. Answers the same list when nothing changes. */
export function applyPinChangeTo(pins: PinnedMessage[], change: PinChange): PinnedMessage[] {
  const messageId = change.kind === 'pin' ? change.pin.message_id : change.messageId;
  const held = pins.some((pin) => sameId(pin.message_id, messageId));
  switch (change.kind) {
    case 'pin':
      return held ? pins : [change.pin, ...pins];
    case 'unpin':
      return held ? pins.filter((pin) => !sameId(pin.message_id, messageId)) : pins;
    case 'edit':
      return held
        ? pins.map((pin) =>
            sameId(pin.message_id, messageId)
              ? { ...pin, content: change.content, updated_at: change.updatedAt }
              : pin,
          )
        : pins;
  }
}
