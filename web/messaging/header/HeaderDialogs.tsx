import type { Channel } from '../../core/api';
import { ChannelSearchDialog } from './ChannelSearchDialog';
import { useHeaderStore } from './headerStore';
import { InboxDialog } from './InboxDialog';
import { JumpToDateDialog } from './JumpToDateDialog';
import { TopicDialog } from './TopicDialog';

/** The dialog the header or its menu opened, for the active channel. */
export function HeaderDialogs({ channel }: { channel: Channel | null }) {
  const dialog = useHeaderStore((state) => state.dialog);
  if (!channel) return null;
  switch (dialog) {
    case 'topic':
      // Keyed by channel: a switch while it is open must not save one channel's text to another.
      return <TopicDialog key={channel.id} channel={channel} />;
    case 'inbox':
      return <InboxDialog />;
    case 'jumpToDate':
      return <JumpToDateDialog />;
    case 'search':
      return <ChannelSearchDialog />;
    case null:
      return null;
  }
}
