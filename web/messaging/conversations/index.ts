export { formatLongDate } from './conversationEntries';
export { conversationTitle } from './conversationNames';
export {
  closeConversation,
  deliverLiveMessage,
  openConversation,
  openConversationWith,
  openDirectMessage,
  setGroupDialogOpen,
} from './conversationsController';
export { forgetConversations, useConversationsStore } from './conversationsStore';
export { ConversationView } from './ConversationView';
export { GroupDmDialog } from './GroupDmDialog';
