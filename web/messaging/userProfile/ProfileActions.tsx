import type { User } from '../../core/api';
import { sameId } from '../../core/ids';
import { DialogNotice, useDialogNotice } from '../../core/notices';
import { openDirectMessage } from '../conversations';
import { errorText } from '../../core/api';
import { REQUEST_FAILED } from '../friends';
import { sendFriendRequestById } from '../friends';
import { useFriendsStore } from '../homeBase';
import { closeProfile } from '../../core/userProfile';

export const ONLY_FRIENDS_NOTICE = 'Написать можно только другу — сначала добавьте в друзья';
export const REQUEST_SENT_NOTICE = 'Заявка в друзья отправлена';

export function ProfileActions({ user }: { user: User }) {
  const isFriend = useFriendsStore((state) => state.friends.some((friend) => sameId(friend.id, user.id)));
  const { notice, show } = useDialogNotice();

  const write = async () => {
    if (await openDirectMessage(user.id)) closeProfile();
    else show(ONLY_FRIENDS_NOTICE, true);
  };

  const addFriend = async () => {
    try {
      await sendFriendRequestById(user.id);
      show(REQUEST_SENT_NOTICE, false);
    } catch (failure) {
      show(errorText(failure, REQUEST_FAILED), true);
    }
  };

  return (
    <>
      <div className="profile-actions">
        <button type="button" className="primary-button" onClick={() => void write()}>
          Написать сообщение
        </button>
        {isFriend ? (
          <span className="profile-friend-badge">В друзьях</span>
        ) : (
          <button type="button" className="ghost-button" onClick={() => void addFriend()}>
            Добавить в друзья
          </button>
        )}
      </div>
      <DialogNotice notice={notice} />
    </>
  );
}
