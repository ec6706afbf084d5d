export { type AuthorDisplay, authorDisplayCache } from './authorDisplay';
export {
  closeMessageMenu,
  emptyChannelView,
  openMessageMenu,
  setMessageAttachments,
  setMessageReactions,
  useChannelViewStore,
} from './channelViewStore';
export { CHAT_ZOOM_STEP, setMessageDensity, useChatAppearance, zoomChat } from './chatAppearance';
export { jumpToMessage } from './jumpToMessage';
export { dayMonthTime, fullTime, hoursMinutes, hoursMinutesSeconds } from './messageTime';
export { useAuthorLabel, useAuthors } from './useAuthors';
