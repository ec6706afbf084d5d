import type { User } from '../api';
import { sameId } from '../ids';
import { createAccountStore } from '../accountScope';

// The user whose profile dialog is open, so that live changes (the verified badge) reach it.

export interface OpenProfileState {
  profile: User | null;
  setProfile(profile: User | null): void;
}

export const useOpenProfileStore = createAccountStore<OpenProfileState>('openProfile', (set) => ({
  profile: null,
  setProfile: (profile) => set({ profile }),
}));

export function setOpenProfileVerified(userId: string, verified: boolean): void {
  const { profile, setProfile } = useOpenProfileStore.getState();
  if (profile && sameId(profile.id, userId)) setProfile({ ...profile, verified });
}
