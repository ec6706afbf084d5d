import { create } from 'zustand';
import type { BlockedUser, Friend } from '../../core/api';
import { registerAccountReset } from '../../core/accountScope';

// The signed-in user's friends and blocked users. Friend requests live in the gateway's store,
// since a friend.request frame reloads them.

export interface FriendsState {
  friends: Friend[];
  blocked: BlockedUser[];
}

export const emptyFriendsState: FriendsState = { friends: [], blocked: [] };

export const useFriendsStore = create<FriendsState>()(() => emptyFriendsState);

export function forgetFriends(): void {
  useFriendsStore.setState(emptyFriendsState, true);
}

registerAccountReset('friends', forgetFriends);
