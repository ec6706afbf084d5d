import { EVERYDAY_EMOJI } from './emojiSearch';

/** The composer's emoji panel; a pick goes to `onPick`. */
export function EmojiPanel({ onPick }: { onPick(emoji: string): void }) {
  return (
    <div className="emoji-panel" role="dialog" aria-label="Эмодзи">
      {EVERYDAY_EMOJI.map(({ emoji, keywords }) => (
        <button
          key={emoji}
          type="button"
          className="emoji-panel-item"
          title={`:${keywords[0]}:`}
          onClick={() => onPick(emoji)}
        >
          {emoji}
        </button>
      ))}
    </div>
  );
}

/** The composer's sticker panel, filled by the sticker picker. */
export function StickerPanel() {
  return <div className="sticker-panel" role="dialog" aria-label="Стикеры" />;
}
