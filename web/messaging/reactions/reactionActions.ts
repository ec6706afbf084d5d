// Reactions on message rows. The picker and the reaction row's details come with the reactions
// feature; the menu and the rows already call these.
import { create } from 'zustand';
import { addReaction, removeReaction } from '../../core/api/ApiClient';
import { showError } from '../../core/shell/errorBanner';
import { sameId } from '../../core/ids';
import { useClientStore } from '../../core/store/ClientStore';
import { useChannelViewStore } from '../channel/channelViewStore';
import { errorText } from '../errorText';
import { applyReactionChange } from './reactionChanges';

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

/** Adds the user's reaction, or takes it back when it is already there. Only a listed message of
 * the active channel takes reactions: rows of the previous channel stay on screen while the next
 * one loads, and their request would name the wrong channel. */
export async function toggleReaction(messageId: string, emoji: string): Promise<void> {
  const { session, activeChannelId, messages } = useClientStore.getState();
  const message = messages.find(
    (candidate) => sameId(candidate.id, messageId) && sameId(candidate.channel_id, activeChannelId),
  );
  if (!session || !message) return;
  const current = useChannelViewStore.getState().reactionsByMessage[message.id] ?? [];
  const mine = current.some((reaction) => reaction.emoji_name === emoji && reaction.reacted_by_me);
  const change = mine ? removeReaction : addReaction;
  try {
    const reactions = await change(session.accessToken, message.channel_id, message.id, emoji);
    applyReactionChange({ channelId: message.channel_id, messageId: message.id, reactions });
  } catch (error) {
    showError(errorText(error, 'Не удалось изменить реакцию'));
  }
}
