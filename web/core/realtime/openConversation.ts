// Direct messages arrive as message.create frames whose channel is a conversation. The messaging
// feature owns conversations; it tells the gateway here which messages belong to the one open on
// screen, so those are shown there instead of being counted unread.
import type { Message } from '../api';

export type ConversationDelivery = 'not-open' | 'shown' | 'already-shown';

type DeliverToOpenConversation = (message: Message) => ConversationDelivery;

let deliver: DeliverToOpenConversation = () => 'not-open';

/** Installs the feature's delivery; answers the remover. */
export function installOpenConversation(delivery: DeliverToOpenConversation): () => void {
  deliver = delivery;
  return () => {
    if (deliver === delivery) deliver = () => 'not-open';
  };
}

export function deliverToOpenConversation(message: Message): ConversationDelivery {
  return deliver(message);
}
