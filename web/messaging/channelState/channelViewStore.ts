import type { ReactionSummary, ServerEmoji } from '../../core/api';
import type { DisplayAttachment } from '../attachments';
import { createAccountStore } from '../../core/accountScope';

// The channel view's own state beside ClientStore's messages.

export interface MessageMenuTarget {
  x: number;
  y: number;
  messageId: string;
}

export interface ChannelViewState {
  /** Replaced on every channel load; live and sent messages without an entry show their own. */
  attachmentsByMessage: Record<string, DisplayAttachment[]>;
  /** Replaced when every reaction request of a load has answered. */
  reactionsByMessage: Record<string, ReactionSummary[]>;
  /** The active server's custom emoji; empty when the load failed. */
  serverEmojis: ServerEmoji[];
  highlightedMessageId: string | null;
  menuTarget: MessageMenuTarget | null;
}

export const emptyChannelView: ChannelViewState = {
  attachmentsByMessage: {},
  reactionsByMessage: {},
  serverEmojis: [],
  highlightedMessageId: null,
  menuTarget: null,
};

export const useChannelViewStore = createAccountStore<ChannelViewState>(
  'channelView',
  () => emptyChannelView,
);

export function setMessageAttachments(messageId: string, attachments: DisplayAttachment[]): void {
  const { attachmentsByMessage } = useChannelViewStore.getState();
  useChannelViewStore.setState({
    attachmentsByMessage: { ...attachmentsByMessage, [messageId]: attachments },
  });
}

export function setMessageReactions(messageId: string, reactions: ReactionSummary[]): void {
  const { reactionsByMessage } = useChannelViewStore.getState();
  useChannelViewStore.setState({ reactionsByMessage: { ...reactionsByMessage, [messageId]: reactions } });
}

export function openMessageMenu(target: MessageMenuTarget): void {
  useChannelViewStore.setState({ menuTarget: target });
}

export function closeMessageMenu(): void {
  useChannelViewStore.setState({ menuTarget: null });
}
