import '../../assets/styles/pickers.css';
import { EmojiPicker } from '../pickers';
import { closeReactionPicker, pickReaction, type ReactionPickerTarget } from './reactionActions';
import { reactionPickerPosition } from './reactionPickerPlacement';

const NO_SERVER_EMOJI: never[] = [];

/** The emoji picker over a transparent layer that closes it on any click or right click. */
export function ReactionPicker({ target }: { target: ReactionPickerTarget }) {
  const position = reactionPickerPosition(target.x, target.y, window.innerWidth, window.innerHeight);
  return (
    <div
      className="reaction-picker-overlay"
      onClick={closeReactionPicker}
      onContextMenu={(event) => {
        event.preventDefault();
        closeReactionPicker();
      }}
      onKeyDown={(event) => {
        if (event.key === 'Escape') closeReactionPicker();
      }}
    >
      <div
        className="reaction-picker"
        role="dialog"
        aria-label="Добавить реакцию"
        style={position}
        onClick={(event) => event.stopPropagation()}
        onContextMenu={(event) => event.stopPropagation()}
      >
        <EmojiPicker serverEmojis={NO_SERVER_EMOJI} onPick={pickReaction} />
      </div>
    </div>
  );
}
