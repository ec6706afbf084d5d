import { assignMemberRole, createRole, deleteRole, removeMemberRole, updateRole } from '../../core/api';
import { requireAccessToken } from '../../core/auth';
import type { Role, RoleChange } from '../../core/api';
import { showError } from '../../core/notices';
import { useClientStore } from '../../core/store';
import { sameId } from '../../core/ids';
import { errorText } from '../../core/api';
import { togglePermission } from '../permissions';
import { replaceRole, useServerStore } from '../serverStore';
import { moveRole, reorderPositions } from './roleLists';

// Role edits of the active server's owner. Failures go to the error banner; permission and order
// changes are shown before the service answers and are not rolled back when it refuses.

export const NEW_ROLE_NAME = 'новая роль';
export const DEFAULT_ROLE_COLOR = '#99AAB5';

interface ActiveTarget {
  token: string;
  serverId: string;
}

/** Applies an answer only while its server is still the active one. */
function whileActive(serverId: string, apply: () => void): void {
  if (useClientStore.getState().activeServerId === serverId) apply();
}

/** Runs the action for the active server; answers whether it succeeded. */
async function attempt(fallback: string, action: (target: ActiveTarget) => Promise<void>): Promise<boolean> {
  const serverId = useClientStore.getState().activeServerId;
  if (!serverId) return false;
  try {
    await action({ token: requireAccessToken(), serverId });
    return true;
  } catch (error) {
    showError(errorText(error, fallback));
    return false;
  }
}

function sendRoleChange(roleId: string, change: RoleChange, fallback: string): Promise<boolean> {
  return attempt(fallback, async ({ token, serverId }) => {
    const saved = await updateRole(token, serverId, roleId, change);
    whileActive(serverId, () => replaceRole(saved));
  });
}

export function createNewRole(): Promise<boolean> {
  return attempt('Не удалось создать роль', async ({ token, serverId }) => {
    const role = await createRole(token, serverId, NEW_ROLE_NAME, DEFAULT_ROLE_COLOR);
    whileActive(serverId, () => {
      const { roles, setRoles } = useServerStore.getState();
      setRoles([...roles, role]);
    });
  });
}

/** Sends nothing for a blank or unchanged name; answers whether the role now carries the text. */
export async function renameRole(role: Role, text: string): Promise<boolean> {
  const name = text.trim();
  if (name === '' || name === role.name) return false;
  return sendRoleChange(role.id, { name }, 'Не удалось переименовать роль');
}

export function setRoleColor(roleId: string, color: string): Promise<boolean> {
  return sendRoleChange(roleId, { color }, 'Не удалось изменить цвет роли');
}

export function toggleRolePermission(role: Role, bit: number): Promise<boolean> {
  const permissions = togglePermission(role.permissions, bit);
  replaceRole({ ...role, permissions });
  return sendRoleChange(role.id, { permissions }, 'Не удалось изменить права роли');
}

export function removeRole(roleId: string): Promise<boolean> {
  return attempt('Не удалось удалить роль', async ({ token, serverId }) => {
    await deleteRole(token, serverId, roleId);
    whileActive(serverId, () => {
      const { roles, setRoles } = useServerStore.getState();
      setRoles(roles.filter((role) => role.id !== roleId));
    });
  });
}

/** Moves a role in the shown hierarchy and sends every role's new position, all at once. */
export function reorderRoles(
  hierarchy: readonly Role[],
  draggedId: string,
  targetId: string,
): Promise<boolean> {
  const ordered = reorderPositions(moveRole(hierarchy, draggedId, targetId));
  const positionOf = new Map(ordered.map((role) => [role.id, role.position]));
  const { roles, setRoles } = useServerStore.getState();
  setRoles(roles.map((role) => ({ ...role, position: positionOf.get(role.id) ?? role.position })));
  return attempt('Не удалось сохранить порядок ролей', async ({ token, serverId }) => {
    await Promise.all(
      ordered.map((role) => updateRole(token, serverId, role.id, { position: role.position })),
    );
  });
}

/** Gives or takes a role from a member; the member's role ids change once the service agrees. */
export function toggleMemberRole(userId: string, roleId: string, held: boolean): Promise<boolean> {
  return attempt('Не удалось изменить роли участника', async ({ token, serverId }) => {
    if (held) await removeMemberRole(token, serverId, userId, roleId);
    else await assignMemberRole(token, serverId, userId, roleId);
    whileActive(serverId, () => {
      const { members, setMembers } = useServerStore.getState();
      setMembers(
        members.map((member) => {
          if (!sameId(member.user_id, userId)) return member;
          const others = member.role_ids.filter((id) => !sameId(id, roleId));
          return { ...member, role_ids: held ? others : [...others, roleId] };
        }),
      );
    });
  });
}
