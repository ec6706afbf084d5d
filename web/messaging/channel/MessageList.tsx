import { ArrowDown } from 'lucide-react';
import { useMemo, useRef } from 'react';
import type { Channel, Message, ReactionSummary } from '../../core/api';
import { useClientStore } from '../../core/store';
import { useServerStore } from '../../servers/serverStore';
import { firstCharacters } from '../composer';
import { displayAttachmentsOf, type DisplayAttachment } from '../attachments';
import { ArrivalAnnouncer } from './ArrivalAnnouncer';
import { UNKNOWN_VIEWER_NAME, ChannelIntro } from './ChannelIntro';
import { useChannelViewStore } from '../channelState';
import { useChatAppearance } from '../channelState';
import { useAuthors } from '../channelState';
import { isGrouped } from './messageGrouping';
import { MessageRow } from './MessageRow';
import { messageRenderOptions } from './renderOptions';
import { JoinCard, JoinNotice } from './SystemRows';
import { useStickyScroll } from './useStickyScroll';

export const REPLY_PREVIEW_LENGTH = 80;
const NO_REACTIONS: ReactionSummary[] = [];

function useRenderOptions() {
  const user = useClientStore((state) => state.user);
  const members = useServerStore((state) => state.members);
  const roles = useServerStore((state) => state.roles);
  const emojis = useChannelViewStore((state) => state.serverEmojis);
  return useMemo(
    () => messageRenderOptions({ user, members, roles, emojis }),
    [user, members, roles, emojis],
  );
}

/** Attachments of messages without an entry are built once per message object and reused. */
function useAttachmentsOf(): (message: Message) => readonly DisplayAttachment[] {
  const byMessage = useChannelViewStore((state) => state.attachmentsByMessage);
  const built = useRef(new WeakMap<Message, DisplayAttachment[]>());
  return (message) => {
    const listed = byMessage[message.id];
    if (listed) return listed;
    let own = built.current.get(message);
    if (!own) {
      own = displayAttachmentsOf(message);
      built.current.set(message, own);
    }
    return own;
  };
}

function replyTextOf(message: Message, byId: ReadonlyMap<string, Message>): string | null {
  if (!message.reply_to_message_id) return null;
  const target = byId.get(message.reply_to_message_id.toLowerCase());
  return target ? firstCharacters(target.content, REPLY_PREVIEW_LENGTH) : 'сообщение';
}

export function MessageList({ channel }: { channel: Channel | null }) {
  const messages = useClientStore((state) => state.messages);
  const userId = useClientStore((state) => state.user?.id ?? null);
  const reactions = useChannelViewStore((state) => state.reactionsByMessage);
  const highlighted = useChannelViewStore((state) => state.highlightedMessageId);
  const { zoom, density } = useChatAppearance();
  const authorOf = useAuthors();
  const renderOptions = useRenderOptions();
  const attachmentsOf = useAttachmentsOf();
  const byId = useMemo(
    () => new Map(messages.map((message) => [message.id.toLowerCase(), message])),
    [messages],
  );
  const listRef = useRef<HTMLDivElement>(null);
  const scroll = useStickyScroll(listRef, channel?.id ?? null);
  const viewer = userId ? authorOf(userId) : null;

  const rows = messages.map((message, index) => {
    const author = authorOf(message.author_id);
    const isHighlighted = highlighted === message.id;
    if (message.system_kind === 'member_join') {
      return channel?.channel_type === 'welcome' ? (
        <JoinCard
          key={message.id}
          message={message}
          author={author}
          channel={channel}
          renderOptions={renderOptions}
          highlighted={isHighlighted}
        />
      ) : (
        <JoinNotice key={message.id} message={message} author={author} highlighted={isHighlighted} />
      );
    }
    return (
      <MessageRow
        key={message.id}
        message={message}
        grouped={isGrouped(messages[index - 1], message)}
        author={author}
        replyText={replyTextOf(message, byId)}
        highlighted={isHighlighted}
        renderOptions={renderOptions}
        attachments={attachmentsOf(message)}
        reactions={reactions[message.id] ?? NO_REACTIONS}
      />
    );
  });

  return (
    <div className="message-list-frame">
      {/* The log itself stays quiet: history loaded above and the viewer's own messages are not
          news; the announcer beside it speaks what others post. */}
      <div
        ref={listRef}
        role="log"
        aria-live="off"
        aria-label={channel ? `Сообщения: ${channel.name}` : 'Сообщения'}
        className={`message-list density-${density}`}
        style={{ fontSize: `${zoom}rem` }}
        onScroll={scroll.onScroll}
      >
        {channel && (
          <ChannelIntro
            channel={channel}
            viewerName={viewer?.name ?? UNKNOWN_VIEWER_NAME}
            viewerColor={viewer?.color ?? null}
            renderOptions={renderOptions}
          />
        )}
        {rows}
      </div>
      <ArrivalAnnouncer
        channelId={channel?.id ?? null}
        messages={messages}
        viewerId={userId}
        nameOf={(authorId) => authorOf(authorId).name}
      />
      {scroll.showJumpButton && (
        <button
          type="button"
          className="jump-to-bottom"
          title="К последним сообщениям"
          onClick={scroll.jumpToBottom}
        >
          <ArrowDown size={16} aria-hidden />К последним сообщениям
        </button>
      )}
    </div>
  );
}
