import '../../assets/styles/channel-view.css';
import '../../assets/styles/message-extras.css';
import type { Channel } from '../../core/api';
import { sameId } from '../../core/ids';
import { useClientStore } from '../../core/store';
import { useActiveServerHasNoChannels } from '../../servers/activeServer';
import { ImageViewerLayer } from '../attachments';
import { BookmarksPopover } from '../bookmarks';
import { Composer } from '../composer';
import { EditMessageDialog } from '../composer';
import { ChannelHeader, type VoiceJoinSlot } from '../header';
import { HeaderDialogs } from '../header';
import { TopicBanner } from '../header';
import { MessageMenu } from '../menu';
import { PinsPanel } from '../pins';
import { ReactionPickerLayer } from '../reactions';
import { EmptyServer } from './EmptyServer';
import { MessageList } from './MessageList';
import { TypingLine } from './TypingLine';

const READ_ONLY_NOTES: Partial<Record<Channel['channel_type'], string>> = {
  welcome: 'Это приветственный канал — писать в него нельзя.',
  rules: 'Это канал правил — писать в него нельзя.',
};

/** The chat panel of the active channel: the header with its tools, the pins panel, the topic, the
 * message list, the typing line and the composer. Voice features fill the header's join slot. */
export function ChannelView({ VoiceJoin }: { VoiceJoin?: VoiceJoinSlot }) {
  const channel = useClientStore(
    (state) => state.channels.find((candidate) => sameId(candidate.id, state.activeChannelId)) ?? null,
  );
  const emptyServer = useActiveServerHasNoChannels();
  if (emptyServer) return <EmptyServer />;
  const readOnlyNote = channel ? READ_ONLY_NOTES[channel.channel_type] : undefined;
  return (
    <div className="channel-view" data-channel-type={channel?.channel_type}>
      <ChannelHeader channel={channel} VoiceJoin={VoiceJoin} />
      <PinsPanel />
      <TopicBanner channel={channel} />
      <MessageList channel={channel} />
      <TypingLine />
      {readOnlyNote ? <p className="composer-read-only">{readOnlyNote}</p> : <Composer channel={channel} />}
      <MessageMenu />
      <EditMessageDialog />
      <ReactionPickerLayer />
      <ImageViewerLayer />
      <BookmarksPopover />
      <HeaderDialogs channel={channel} />
    </div>
  );
}
