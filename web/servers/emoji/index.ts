export { EmojiManager } from './EmojiManager';
