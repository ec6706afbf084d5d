import { useRef } from 'react';
import '../../assets/styles/pickers.css';
import { closeOnEscapeOrWrapTab, useModalFocus } from '../../core/ui';
import { EmojiPicker } from '../pickers';
import { closeReactionPicker, pickReaction, type ReactionPickerTarget } from './reactionActions';
import { reactionPickerPosition } from './reactionPickerPlacement';

const NO_SERVER_EMOJI: never[] = [];

/** The emoji picker over a transparent layer that closes it on any click or right click; keyboard
 * focus stays in it and goes back to what opened it. */
export function ReactionPicker({ target }: { target: ReactionPickerTarget }) {
  const position = reactionPickerPosition(target.x, target.y, window.innerWidth, window.innerHeight);
  const overlay = useRef<HTMLDivElement>(null);
  useModalFocus(overlay);
  return (
    <div
      ref={overlay}
      className="reaction-picker-overlay"
      onClick={closeReactionPicker}
      onContextMenu={(event) => {
        event.preventDefault();
        closeReactionPicker();
      }}
      onKeyDown={(event) => closeOnEscapeOrWrapTab(event, closeReactionPicker)}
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
