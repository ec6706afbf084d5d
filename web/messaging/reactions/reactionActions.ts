// Reactions on message rows: toggling one, and the picker that adds one.
import { create } from 'zustand';
import { addReaction, ApiError, removeReaction } from '../../core/api';
import { requireAccessToken } from '../../core/auth';
import { sameId } from '../../core/ids';
import { timedNotice } from '../../core/notices';
import { actOnce } from '../../core/pendingActions';
import { useClientStore } from '../../core/store';
import { useChannelViewStore } from '../channelState';
import { recordRecentEmoji } from '../pickers';
import { applyReactionChange } from './reactionChanges';
import { forgetReactionUsers } from './reactionUsers';
import { registerAccountReset } from '../../core/accountScope';

export interface ReactionPickerTarget {
  x: number;
  y: number;
  messageId: string;
}

export const useReactionPickerStore = create<{ target: ReactionPickerTarget | null }>()(() => ({
  target: null,
}));

export function openReactionPicker(target: ReactionPickerTarget): void {
  useReactionPickerStore.setState({ target });
}

export function closeReactionPicker(): void {
  useReactionPickerStore.setState({ target: null });
}

/** Only a listed message of the active channel takes reactions: rows of the previous channel stay
 * on screen while the next one loads, and their request would name the wrong channel. */
function listedMessage(messageId: string) {
  const { messages, activeChannelId } = useClientStore.getState();
  return messages.find(
    (candidate) => sameId(candidate.id, messageId) && sameId(candidate.channel_id, activeChannelId),
  );
}

/** The pending-action key of one reaction on one message; its button reads it to show it is busy. */
export function reactionKey(messageId: string, emoji: string): string {
  return `reaction:${messageId}:${emoji}`;
}

// The service's own refusals; a lost connection, a server failure or an ended session stay silent.
const isServiceRefusal = (error: unknown): error is ApiError =>
  error instanceof ApiError && error.status >= 400 && error.status < 500 && error.status !== 401;

/** Adds the user's reaction, or takes it back when it is already there. A failure changes nothing;
 * only a refusal in the service's words (such as the cap on one message's reactions) is shown, for
 * a click that did nothing would otherwise look broken. A repeat while the change is pending does
 * nothing, so a double click is one change. */
export async function toggleReaction(messageId: string, emoji: string): Promise<void> {
  const message = listedMessage(messageId);
  if (!message) return;
  await actOnce(reactionKey(message.id, emoji), async () => {
    const current = useChannelViewStore.getState().reactionsByMessage[message.id] ?? [];
    const mine = current.some((reaction) => reaction.emoji_name === emoji && reaction.reacted_by_me);
    const change = mine ? removeReaction : addReaction;
    try {
      const reactions = await change(requireAccessToken(), message.channel_id, message.id, emoji);
      applyReactionChange({ channelId: message.channel_id, messageId: message.id, reactions });
      forgetReactionUsers(message.id, emoji);
    } catch (error) {
      if (isServiceRefusal(error)) timedNotice(error.message);
    }
  });
}

/** The picker's choice: toggled on its message while that is still listed, remembered as recent. */
export function pickReaction(emoji: string): void {
  const target = useReactionPickerStore.getState().target;
  closeReactionPicker();
  if (!target) return;
  if (listedMessage(target.messageId)) void toggleReaction(target.messageId, emoji);
  recordRecentEmoji(emoji);
}

registerAccountReset('reactionPicker', closeReactionPicker);
