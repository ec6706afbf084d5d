import { useChannelViewStore } from '../channelState';
import { pickPanelEmoji } from './composerController';
import { EmojiPicker } from '../pickers';
import { ComposerPopover } from './ComposerPopover';

/** The composer's emoji panel, with the active server's own emoji. */
export function EmojiPanel() {
  const serverEmojis = useChannelViewStore((state) => state.serverEmojis);
  return (
    <ComposerPopover kind="emoji" label="Эмодзи">
      <EmojiPicker serverEmojis={serverEmojis} onPick={pickPanelEmoji} />
    </ComposerPopover>
  );
}
