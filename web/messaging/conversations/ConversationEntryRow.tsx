import type { DmChannel, DmMessage, User } from '../../core/api';
import { sameId } from '../../core/ids';
import { Avatar } from '../../core/ui';
import { withNameplate } from '../../core/ui';
import { ServerTagChip } from '../../core/ui';
import { hoursMinutes } from '../channelState';
import { conversationShortName } from './conversationNames';

export interface EntryContext {
  conversation: DmChannel;
  user: User | null;
}

/** Who a full entry shows: the user for their own messages, the conversation for everyone else's
 * (so in a group every other message carries the group's name). */
function entryAuthor(message: DmMessage, { conversation, user }: EntryContext) {
  if (user && sameId(message.author_id, user.id)) {
    return {
      name: user.username || 'Вы',
      avatarUrl: user.avatar_url,
      frameUrl: user.avatar_frame_url,
      nameplate: user.profile_background_url,
      tag: user.server_tag,
      tagIconUrl: user.server_tag_icon_url,
    };
  }
  return {
    name: conversationShortName(conversation),
    avatarUrl: conversation.friend_avatar_url,
    frameUrl: conversation.friend_avatar_frame_url,
    nameplate: conversation.friend_profile_background_url,
    tag: conversation.friend_server_tag,
    tagIconUrl: conversation.friend_server_tag_icon_url,
  };
}

export function ConversationEntryRow({
  message,
  compact,
  context,
}: {
  message: DmMessage;
  compact: boolean;
  context: EntryContext;
}) {
  const time = hoursMinutes(message.created_at);
  if (compact) {
    return (
      <li className="dmv-entry is-compact">
        <time className="dmv-time" dateTime={message.created_at}>
          {time}
        </time>
        <p className="dmv-text">{message.content}</p>
      </li>
    );
  }
  const author = entryAuthor(message, context);
  return (
    <li className="dmv-entry">
      <Avatar name={author.name} size={38} imageUrl={author.avatarUrl} frameUrl={author.frameUrl} />
      <div className="dmv-body">
        <div {...withNameplate('dmv-head', author.nameplate)}>
          <strong className="dmv-author">{author.name}</strong>
          {author.tag && <ServerTagChip tag={author.tag} iconUrl={author.tagIconUrl} />}
          <time className="dmv-time" dateTime={message.created_at}>
            {time}
          </time>
        </div>
        <p className="dmv-text">{message.content}</p>
      </div>
    </li>
  );
}
