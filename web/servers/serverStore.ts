import { create } from 'zustand';
import type { Member, Role } from '../core/api';
import { sameId } from '../core/ids';
import { settings, type ServerFolder } from '../core/settings';
import { registerAccountReset } from '../core/accountScope';

// The active server's members and roles (replaced on every server switch) and the rail's folders.

export interface ServerFeatureState {
  members: Member[];
  roles: Role[];
  /** The server whose channels, members and roles the last successful switch brought; null before any. */
  loadedServerId: string | null;
  folders: ServerFolder[];
  setMembers(members: Member[]): void;
  setRoles(roles: Role[]): void;
  setLoadedServerId(serverId: string | null): void;
  /** Writes the folders to storage first, so they survive a reload even if nothing else changes. */
  setFolders(folders: ServerFolder[]): void;
}

export const useServerStore = create<ServerFeatureState>()((set) => ({
  members: [],
  roles: [],
  loadedServerId: null,
  folders: settings.serverFolders.read(),
  setMembers: (members) => set({ members }),
  setRoles: (roles) => set({ roles }),
  setLoadedServerId: (loadedServerId) => set({ loadedServerId }),
  setFolders: (folders) => {
    settings.serverFolders.write(folders);
    set({ folders });
  },
}));

export function replaceRole(role: Role): void {
  const { roles, setRoles } = useServerStore.getState();
  setRoles(roles.map((existing) => (existing.id === role.id ? role : existing)));
}

/** Forgets the active server's lists, as after deleting it or signing out. */
export function clearServerLists(): void {
  useServerStore.setState({ members: [], roles: [], loadedServerId: null });
}

/** A live change of a user's verified badge, for the member list. */
export function markMemberVerified(userId: string, verified: boolean): void {
  const { members, setMembers } = useServerStore.getState();
  if (!members.some((member) => sameId(member.user_id, userId))) return;
  setMembers(members.map((member) => (sameId(member.user_id, userId) ? { ...member, verified } : member)));
}

registerAccountReset('serverLists', clearServerLists);
