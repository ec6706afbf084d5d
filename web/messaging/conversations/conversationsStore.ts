import { create } from 'zustand';
import type { DmChannel, DmMessage } from '../../core/api';
import { registerAccountReset } from '../../core/accountScope';

export interface ConversationsState {
  /** Most recently opened or created first. */
  conversations: DmChannel[];
  /** None shows the friends view. */
  open: DmChannel | null;
  /** The open conversation's messages, oldest first. */
  messages: DmMessage[];
  /** One text for every conversation, kept in memory only. */
  draft: string;
  groupDialogOpen: boolean;
}

export const emptyConversationsState: ConversationsState = {
  conversations: [],
  open: null,
  messages: [],
  draft: '',
  groupDialogOpen: false,
};

export const useConversationsStore = create<ConversationsState>()(() => emptyConversationsState);

export function forgetConversations(): void {
  useConversationsStore.setState(emptyConversationsState, true);
}

registerAccountReset('conversations', forgetConversations);
