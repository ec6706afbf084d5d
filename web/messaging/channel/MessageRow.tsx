import { BellOff, Ellipsis } from 'lucide-react';
import { memo, useMemo, type MouseEvent } from 'react';
import type { Message, ReactionSummary } from '../../core/api';
import { Avatar } from '../../core/ui';
import { AttachmentGrid } from '../attachments';
import type { DisplayAttachment } from '../attachments';
import { LinkPreview } from '../attachments';
import { ReactionRow } from '../reactions';
import { render, type RenderOptions } from '../renderer';
import { AuthorIdentity } from './AuthorName';
import type { AuthorDisplay } from '../channelState';
import { jumpToMessage } from '../channelState';
import { openProfile } from '../../core/userProfile';
import { openMessageMenu } from '../channelState';
import { fullTime, hoursMinutes, hoursMinutesSeconds } from '../channelState';
import { splitSilent } from './silentMessage';

export interface MessageRowProps {
  message: Message;
  grouped: boolean;
  author: AuthorDisplay;
  /** The reply line's text after "Ответ на ", or null for a message that is not a reply. */
  replyText: string | null;
  highlighted: boolean;
  renderOptions: RenderOptions;
  attachments: readonly DisplayAttachment[];
  reactions: ReactionSummary[];
}

function openMenu(event: MouseEvent, messageId: string): void {
  event.preventDefault();
  openMessageMenu({ x: event.clientX, y: event.clientY, messageId });
}

/** The row's menu for the keyboard: the same menu a right click opens, placed under the button. */
function ActionsButton({ messageId }: { messageId: string }) {
  return (
    <button
      type="button"
      className="icon-button message-actions-button"
      title="Действия с сообщением"
      aria-label="Действия с сообщением"
      aria-haspopup="menu"
      onClick={(event) => {
        const box = event.currentTarget.getBoundingClientRect();
        openMessageMenu({ x: box.left, y: box.bottom, messageId });
      }}
    >
      <Ellipsis size={16} aria-hidden />
    </button>
  );
}

function RowHeader({ message, author }: Pick<MessageRowProps, 'message' | 'author'>) {
  const nameplate = author.nameplateUrl;
  return (
    <div
      className={nameplate ? 'message-meta has-nameplate' : 'message-meta'}
      style={nameplate ? { backgroundImage: `url(${JSON.stringify(nameplate)})` } : undefined}
    >
      <AuthorIdentity authorId={message.author_id} author={author} />
      <time className="message-time" dateTime={message.created_at} title={fullTime(message.created_at)}>
        {hoursMinutesSeconds(message.created_at)}
      </time>
      {message.updated_at && <span className="message-edited">изменено</span>}
    </div>
  );
}

function ReplyLine({ message, text }: { message: Message; text: string }) {
  const target = message.reply_to_message_id!;
  return (
    <button type="button" className="reply-link" onClick={() => jumpToMessage(target)}>
      Ответ на {text}
    </button>
  );
}

function MessageContent({ content, options }: { content: string; options: RenderOptions }) {
  const { silent, text } = splitSilent(content);
  const rendered = useMemo(() => render(text, options), [text, options]);
  return (
    <>
      <div className="message-content">
        {silent && (
          <span className="silent-badge" title="Тихое сообщение — без уведомления">
            <BellOff size={12} aria-hidden />
            тихо
          </span>
        )}
        {rendered}
      </div>
      <LinkPreview content={text} />
    </>
  );
}

function RowGutter({ message, grouped, author }: Pick<MessageRowProps, 'message' | 'grouped' | 'author'>) {
  if (grouped) {
    return (
      <time
        className="message-gutter-time"
        dateTime={message.created_at}
        title={fullTime(message.created_at)}
      >
        {hoursMinutes(message.created_at)}
      </time>
    );
  }
  return (
    <button type="button" className="message-avatar" onClick={() => void openProfile(message.author_id)}>
      <Avatar name={author.name} size={38} imageUrl={author.avatarUrl} frameUrl={author.frameUrl} />
    </button>
  );
}

/** One message. Memoised: a new message redraws only its own row and never the ones above. */
export const MessageRow = memo(function MessageRow(props: MessageRowProps) {
  const { message, grouped, author, replyText, highlighted, renderOptions, attachments, reactions } = props;
  const classes = ['message-row', grouped && 'is-grouped', highlighted && 'is-highlighted'].filter(Boolean);
  return (
    <article
      className={classes.join(' ')}
      data-message-id={message.id}
      onContextMenu={(event) => openMenu(event, message.id)}
    >
      <div className="message-gutter">
        <RowGutter message={message} grouped={grouped} author={author} />
      </div>
      <div className="message-body">
        {!grouped && <RowHeader message={message} author={author} />}
        {replyText !== null && <ReplyLine message={message} text={replyText} />}
        <MessageContent content={message.content} options={renderOptions} />
        <AttachmentGrid attachments={attachments} />
        <ReactionRow messageId={message.id} channelId={message.channel_id} reactions={reactions} />
      </div>
      <ActionsButton messageId={message.id} />
    </article>
  );
});
