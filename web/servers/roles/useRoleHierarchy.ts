import { useMemo } from 'react';
import type { Role } from '../../core/api';
import { useClientStore } from '../../core/store';
import { useServerStore } from '../serverStore';
import { hierarchyList, ownRoleIds, roleLookup, type RoleLabel } from './roleLists';

/** The active server's roles as the client shows them: no "@everyone", highest first. */
export function useRoleHierarchy(): Role[] {
  const roles = useServerStore((state) => state.roles);
  return useMemo(() => hierarchyList(roles), [roles]);
}

export function useRoleLookup(): Map<string, RoleLabel> {
  const hierarchy = useRoleHierarchy();
  return useMemo(() => roleLookup(hierarchy), [hierarchy]);
}

/** The signed-in user's role ids in the active server, read at the moment of the call. */
export function currentOwnRoleIds(): string[] {
  return ownRoleIds(useServerStore.getState().members, useClientStore.getState().user?.id ?? null);
}

export function currentRoleHierarchy(): Role[] {
  return hierarchyList(useServerStore.getState().roles);
}
