export { REQUEST_FAILED } from './AddFriendForm';
export { loadFriendsData } from './friendsController';
export { FriendsView } from './FriendsView';
export { sendFriendRequestById } from './friendsController';
