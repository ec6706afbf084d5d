import type { Message } from '../../core/api';
import { jumpToMessage } from '../channelState';
import { fullTime } from '../channelState';
import { useAuthorLabel } from '../channelState';

/** One found message: a click jumps to it in the list and closes the dialog it was listed in. */
export function MessageResult({
  message,
  author,
  onPicked,
}: {
  message: Message;
  author: string;
  onPicked(): void;
}) {
  return (
    <button
      type="button"
      className="message-result"
      onClick={() => {
        jumpToMessage(message.id);
        onPicked();
      }}
    >
      <span className="message-result-head">
        <strong className="message-result-author">{author}</strong>
        <time className="message-result-time" dateTime={message.created_at}>
          {fullTime(message.created_at)}
        </time>
      </span>
      <span className="message-result-content">{message.content}</span>
    </button>
  );
}

/** Found messages, each named by its author. */
export function MessageResultList({
  messages,
  className,
  onPicked,
}: {
  messages: readonly Message[];
  className: string;
  onPicked(): void;
}) {
  const labelOf = useAuthorLabel();
  return (
    <div className={className}>
      {messages.map((message) => (
        <MessageResult
          key={message.id}
          message={message}
          author={labelOf(message.author_id)}
          onPicked={onPicked}
        />
      ))}
    </div>
  );
}
