import type { Friend } from '../../core/api';
import type { PresenceStatus } from '../../core/settings';
import { Avatar } from '../../core/ui';
import { withNameplate } from '../../core/ui';
import { ServerTagLink } from '../../servers/tags';
import { openConversationWith } from '../conversations';
import { blockUser, removeFriend } from './friendsController';
import { PersonName } from './PersonName';
import { presenceText } from './presenceText';

export function FriendRow({ friend, status }: { friend: Friend; status: PresenceStatus | undefined }) {
  return (
    <li {...withNameplate('friend-row', friend.profile_background_url)}>
      <Avatar
        name={friend.username}
        size={32}
        imageUrl={friend.avatar_url}
        frameUrl={friend.avatar_frame_url}
        status={status ?? 'offline'}
      />
      <div className="friend-text">
        <span className="friend-name-line">
          <PersonName userId={friend.id} username={friend.username} discriminator={friend.discriminator} />
          <ServerTagLink
            tag={friend.server_tag}
            iconUrl={friend.server_tag_icon_url}
            serverId={friend.server_tag_id}
          />
        </span>
        <span className="friend-status">{presenceText(status)}</span>
      </div>
      <div className="friend-actions">
        <button type="button" className="ghost-button" onClick={() => void openConversationWith(friend.id)}>
          Написать
        </button>
        <button type="button" className="ghost-button" onClick={() => void removeFriend(friend.id)}>
          Удалить из друзей
        </button>
        <button type="button" className="ghost-button is-danger" onClick={() => void blockUser(friend.id)}>
          Заблокировать
        </button>
      </div>
    </li>
  );
}
