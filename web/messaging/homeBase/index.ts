export { forgetFriends, useFriendsStore } from './friendsStore';
export { putFirst } from './listOrder';
export { callWithToken } from './session';
