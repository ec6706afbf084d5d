export { EmojiPicker } from './EmojiPicker';
export { searchEmoji } from './emojiSearch';
export { recentStickerIds, recordRecentEmoji, recordRecentSticker } from './recents';
