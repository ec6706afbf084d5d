import { UserPlus } from 'lucide-react';
import { memo } from 'react';
import type { Channel, Message } from '../../core/api';
import { Avatar } from '../../core/ui';
import type { RenderOptions } from '../renderer';
import type { AuthorDisplay } from '../channelState';
import { openProfile } from '../../core/userProfile';
import { ChannelCover, WelcomeText } from './ChannelIntro';
import { dayMonthTime, hoursMinutes } from '../channelState';

const highlightClass = (base: string, highlighted: boolean): string =>
  highlighted ? `${base} is-highlighted` : base;

export const JoinNotice = memo(function JoinNotice({
  message,
  author,
  highlighted,
}: {
  message: Message;
  author: AuthorDisplay;
  highlighted: boolean;
}) {
  return (
    <div className={highlightClass('message-system', highlighted)} data-message-id={message.id}>
      <UserPlus size={16} aria-hidden />
      <button type="button" className="message-author" onClick={() => void openProfile(message.author_id)}>
        {author.name}
      </button>{' '}
      присоединился к серверу
      <time dateTime={message.created_at}>{hoursMinutes(message.created_at)}</time>
    </div>
  );
});

export const JoinCard = memo(function JoinCard(props: {
  message: Message;
  author: AuthorDisplay;
  channel: Channel;
  renderOptions: RenderOptions;
  highlighted: boolean;
}) {
  const { message, author, channel, renderOptions, highlighted } = props;
  return (
    <div className={highlightClass('join-card', highlighted)} data-message-id={message.id}>
      <ChannelCover channel={channel} />
      <button type="button" className="join-card-member" onClick={() => void openProfile(message.author_id)}>
        <Avatar name={author.name} size={34} imageUrl={author.avatarUrl} frameUrl={author.frameUrl} />
        <span style={author.color ? { color: author.color } : undefined}>{author.name}</span>
      </button>
      <WelcomeText
        topic={channel.topic}
        name={author.name}
        color={author.color}
        renderOptions={renderOptions}
      />
      <time dateTime={message.created_at}>{dayMonthTime(message.created_at)}</time>
    </div>
  );
});
