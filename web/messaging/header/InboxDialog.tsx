import type { Channel, Message } from '../../core/api';
import { markChannelRead, useUnreadChannelsStore } from '../../core/notifications';
import { useClientStore } from '../../core/store';
import { openChannel } from '../../servers/channels';
import { DialogFrame } from '../../core/ui';
import { MessageResultList } from '../search';
import { closeHeaderDialog, useHeaderStore, type InboxTab } from './headerStore';
import { mentionsOf, unreadChannelsOf } from './inboxLists';

const TAB_TITLES: Record<InboxTab, string> = { unread: 'Непрочитанные', mentions: 'Упоминания' };

function tabLabel(tab: InboxTab, count: number): string {
  return count > 0 ? `${TAB_TITLES[tab]} (${count})` : TAB_TITLES[tab];
}

function UnreadList({ channels }: { channels: Channel[] }) {
  if (channels.length === 0) return <p className="inbox-empty">Непрочитанных каналов нет</p>;
  return (
    <div className="inbox-list">
      {channels.map((channel) => (
        <button
          key={channel.id}
          type="button"
          className="inbox-channel"
          onClick={() => {
            openChannel(channel);
            markChannelRead(channel.id);
            closeHeaderDialog();
          }}
        >
          # {channel.name}
        </button>
      ))}
    </div>
  );
}

function MentionList({ messages }: { messages: Message[] }) {
  if (messages.length === 0) return <p className="inbox-empty">Упоминаний в загруженной истории нет</p>;
  return <MessageResultList messages={messages} className="inbox-list" onPicked={closeHeaderDialog} />;
}

/** The active server's unread channels and the loaded messages that mention the user. */
export function InboxDialog() {
  const tab = useHeaderStore((state) => state.inboxTab);
  const channels = useClientStore((state) => state.channels);
  const messages = useClientStore((state) => state.messages);
  const activeServerId = useClientStore((state) => state.activeServerId);
  const ownId = useClientStore((state) => state.user?.id ?? null);
  const unreadIds = useUnreadChannelsStore((state) => state.channelIds);
  const unread = unreadChannelsOf(channels, activeServerId, unreadIds);
  const mentions = mentionsOf(messages, ownId);
  const counts: Record<InboxTab, number> = { unread: unread.length, mentions: mentions.length };
  return (
    <DialogFrame title="Входящие" className="inbox-dialog" onClose={closeHeaderDialog}>
      <div className="dialog-tabs" role="tablist" aria-label="Входящие">
        {(['unread', 'mentions'] as const).map((candidate) => (
          <button
            key={candidate}
            type="button"
            role="tab"
            aria-selected={candidate === tab}
            className={candidate === tab ? 'dialog-tab is-active' : 'dialog-tab'}
            onClick={() => useHeaderStore.setState({ inboxTab: candidate })}
          >
            {tabLabel(candidate, counts[candidate])}
          </button>
        ))}
      </div>
      {tab === 'unread' ? <UnreadList channels={unread} /> : <MentionList messages={mentions} />}
    </DialogFrame>
  );
}
