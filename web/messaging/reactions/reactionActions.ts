// Reactions on message rows. The picker and the reaction row's details come with the reactions
// feature; the menu and the rows already call these.
import { create } from 'zustand';
import { addReaction, removeReaction } from '../../core/api/ApiClient';
import { showError } from '../../core/shell/errorBanner';
import { useClientStore } from '../../core/store/ClientStore';
import { setMessageReactions, useChannelViewStore } from '../channel/channelViewStore';
import { errorText } from '../errorText';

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

/** Adds the user's reaction, or takes it back when it is already there. */
export async function toggleReaction(messageId: string, emoji: string): Promise<void> {
  const { session, activeChannelId } = useClientStore.getState();
  if (!session || !activeChannelId) return;
  const current = useChannelViewStore.getState().reactionsByMessage[messageId] ?? [];
  const mine = current.some((reaction) => reaction.emoji_name === emoji && reaction.reacted_by_me);
  const change = mine ? removeReaction : addReaction;
  try {
    setMessageReactions(messageId, await change(session.accessToken, activeChannelId, messageId, emoji));
  } catch (error) {
    showError(errorText(error, 'Не удалось изменить реакцию'));
  }
}
