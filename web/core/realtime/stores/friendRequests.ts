import { create } from 'zustand';
import type { FriendRequest } from '../../api';

// Incoming and outgoing friend requests. The friends load fills it; a friend.request frame reloads it.

export interface FriendRequestsState {
  requests: FriendRequest[];
  setRequests(requests: FriendRequest[]): void;
}

export const useFriendRequestsStore = create<FriendRequestsState>()((set) => ({
  requests: [],
  setRequests: (requests) => set({ requests }),
}));
