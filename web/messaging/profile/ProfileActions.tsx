import type { User } from '../../core/api/records';
import { sameId } from '../../core/ids';
import { DialogNotice, useDialogNotice } from '../../core/ui/DialogNotice';
import { openDirectMessage } from '../conversations/conversationsController';
import { errorText } from '../../core/api/errorText';
import { REQUEST_FAILED } from '../friends/AddFriendForm';
import { sendFriendRequestById } from '../friends/friendsController';
import { useFriendsStore } from '../friends/friendsStore';
import { closeProfile } from '../../core/profile/openProfile';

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
