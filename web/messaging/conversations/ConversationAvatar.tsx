import type { DmChannel } from '../../core/api';
import { Avatar } from '../../core/ui';
import { conversationTitle } from './conversationNames';

/** The other person's picture and frame, or the initial of a group's title. */
export function ConversationAvatar({ conversation, size }: { conversation: DmChannel; size: number }) {
  return (
    <Avatar
      name={conversationTitle(conversation)}
      size={size}
      imageUrl={conversation.friend_avatar_url}
      frameUrl={conversation.friend_avatar_frame_url}
    />
  );
}
