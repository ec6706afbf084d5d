import { useClientStore } from '../../core/store';
import { useServerStore } from '../serverStore';
import { sameId } from '../../core/ids';
import { effectivePermissions, maskAllows } from './permissions';

interface PermissionSources {
  userId: string | null;
  activeServerId: string | null;
  servers: readonly { id: string; owner_id: string }[];
  members: readonly { user_id: string; role_ids: readonly string[] }[];
  roles: readonly { id: string; permissions: number }[];
}

function maskOf({ userId, activeServerId, servers, members, roles }: PermissionSources): number {
  const server = servers.find((candidate) => candidate.id === activeServerId);
  return effectivePermissions({ userId, ownerId: server?.owner_id ?? null, members, roles });
}

function currentSources(): PermissionSources {
  const { user, activeServerId, servers } = useClientStore.getState();
  const { members, roles } = useServerStore.getState();
  return { userId: user?.id ?? null, activeServerId, servers, members, roles };
}

/** The signed-in user's mask in the active server, read at the moment of the call. */
export function currentPermissions(): number {
  return maskOf(currentSources());
}

/** Whether the signed-in user may use a control gated by the bit in the active server. */
export function can(bit: number): boolean {
  return maskAllows(currentPermissions(), bit);
}

/** The signed-in user's mask for views: redrawn when the user, the active server, its members or its roles change. */
export function usePermissionMask(): number {
  const userId = useClientStore((state) => state.user?.id ?? null);
  const activeServerId = useClientStore((state) => state.activeServerId);
  const servers = useClientStore((state) => state.servers);
  const members = useServerStore((state) => state.members);
  const roles = useServerStore((state) => state.roles);
  return maskOf({ userId, activeServerId, servers, members, roles });
}

/** `can` for views. */
export function useCan(bit: number): boolean {
  return maskAllows(usePermissionMask(), bit);
}

/** Owner-only controls compare ids rather than permissions. */
export function useIsActiveServerOwner(): boolean {
  return useClientStore((state) => {
    const server = state.servers.find((candidate) => candidate.id === state.activeServerId);
    return Boolean(server && state.user && sameId(server.owner_id, state.user.id));
  });
}
