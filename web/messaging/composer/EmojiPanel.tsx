import '../../assets/styles/pickers.css';
import { useChannelViewStore } from '../channelState';
import { pickPanelEmoji } from './composerController';
import { EmojiPicker } from '../pickers';

/** The composer's emoji panel, with the active server's own emoji. */
export function EmojiPanel() {
  const serverEmojis = useChannelViewStore((state) => state.serverEmojis);
  return (
    <div className="composer-popover emoji-popover" role="dialog" aria-label="Эмодзи">
      <EmojiPicker serverEmojis={serverEmojis} onPick={pickPanelEmoji} />
    </div>
  );
}
