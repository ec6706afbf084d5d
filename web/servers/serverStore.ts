import { create } from 'zustand';
import type { Member, Role } from '../core/api/records';
import { settings, type ServerFolder } from '../core/settings';

// The active server's members and roles (replaced on every server switch) and the rail's folders.

export interface ServerFeatureState {
  members: Member[];
  roles: Role[];
  folders: ServerFolder[];
  setMembers(members: Member[]): void;
  setRoles(roles: Role[]): void;
  /** Writes the folders to storage first, so they survive a reload even if nothing else changes. */
  setFolders(folders: ServerFolder[]): void;
}

export const useServerStore = create<ServerFeatureState>()((set) => ({
  members: [],
  roles: [],
  folders: settings.serverFolders.read(),
  setMembers: (members) => set({ members }),
  setRoles: (roles) => set({ roles }),
  setFolders: (folders) => {
    settings.serverFolders.write(folders);
    set({ folders });
  },
}));

export function replaceRole(role: Role): void {
  const { roles, setRoles } = useServerStore.getState();
  setRoles(roles.map((existing) => (existing.id === role.id ? role : existing)));
}
