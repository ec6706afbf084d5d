// The user's recently used emoji and stickers, newest first, each once; kept between runs.
import { settings, type Setting } from '../../core/settings';

export const RECENT_EMOJI_LIMIT = 24;
export const RECENT_STICKER_LIMIT = 16;

function record(setting: Setting<string[]>, entry: string, limit: number): void {
  const others = setting.read().filter((stored) => stored !== entry);
  setting.write([entry, ...others].slice(0, limit));
}

/** A Unicode emoji, or ":" + name + ":" for a server's own emoji. */
export const recordRecentEmoji = (emoji: string): void =>
  record(settings.recentEmojis, emoji, RECENT_EMOJI_LIMIT);

export const recordRecentSticker = (stickerId: string): void =>
  record(settings.recentStickers, stickerId, RECENT_STICKER_LIMIT);

export const recentEmojis = (): string[] => settings.recentEmojis.read();
export const recentStickerIds = (): string[] => settings.recentStickers.read();
