import type { Friend } from '../../core/api';

export const MAX_GROUP_FRIENDS = 9;

/** The friends named in "anna, boris#0042, ...": by username or username#discriminator, any letter
 * case, in friends-list order, at most nine. */
export function chooseGroupFriends(friends: readonly Friend[], listed: string): Friend[] {
  const parts = new Set(
    listed
      .split(',')
      .map((part) => part.trim().toLowerCase())
      .filter((part) => part !== ''),
  );
  const named = (friend: Friend) => {
    const username = friend.username.toLowerCase();
    return parts.has(username) || parts.has(`${username}#${friend.discriminator}`);
  };
  return friends.filter(named).slice(0, MAX_GROUP_FRIENDS);
}
