import type { FriendRequest } from '../../api';
import { createAccountStore } from '../../accountScope';

// Incoming and outgoing friend requests. The friends load fills it; a friend.request frame reloads it.

export interface FriendRequestsState {
  requests: FriendRequest[];
  setRequests(requests: FriendRequest[]): void;
}

export const useFriendRequestsStore = createAccountStore<FriendRequestsState>('friendRequests', (set) => ({
  requests: [],
  setRequests: (requests) => set({ requests }),
}));
