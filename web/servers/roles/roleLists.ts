import { sameId } from '../../core/ids';

export interface RoleFields {
  id: string;
  name: string;
  color: string | null;
  position: number;
  permissions: number;
}

export const EVERYONE_ROLE_NAME = '@everyone';

/** The roles the client shows, most important first; "@everyone" is never among them. */
export function hierarchyList<R extends RoleFields>(roles: readonly R[]): R[] {
  return roles.filter((role) => role.name !== EVERYONE_ROLE_NAME).sort((a, b) => b.position - a.position);
}

export interface RoleLabel {
  name: string;
  color: string | null;
}

/** Lower-cased role id → name and colour, for role mentions inside message text. */
export function roleLookup(hierarchy: readonly RoleFields[]): Map<string, RoleLabel> {
  return new Map(hierarchy.map((role) => [role.id.toLowerCase(), { name: role.name, color: role.color }]));
}

export function ownRoleIds(
  members: readonly { user_id: string; role_ids: readonly string[] }[],
  userId: string | null,
): string[] {
  if (!userId) return [];
  return [...(members.find((member) => sameId(member.user_id, userId))?.role_ids ?? [])];
}

/** The colour of the highest-positioned coloured role the holder has, for message authors and pins. */
export function highestRoleColor(
  hierarchy: readonly RoleFields[],
  roleIds: readonly string[],
): string | null {
  const held = new Set(roleIds.map((id) => id.toLowerCase()));
  return hierarchy.find((role) => role.color && held.has(role.id.toLowerCase()))?.color ?? null;
}

/** The colour of the first coloured role in the holder's own order, for member-list rows. */
export function firstRoleColor(hierarchy: readonly RoleFields[], roleIds: readonly string[]): string | null {
  for (const id of roleIds) {
    const role = hierarchy.find((candidate) => sameId(candidate.id, id));
    if (role?.color) return role.color;
  }
  return null;
}

/**
 * Moves the dragged role next to the drop target: after it when moving down, before it otherwise.
 * Unknown ids leave the order as it was.
 */
export function moveRole<R extends { id: string }>(
  ordered: readonly R[],
  draggedId: string,
  targetId: string,
): R[] {
  const from = ordered.findIndex((role) => role.id === draggedId);
  const target = ordered.findIndex((role) => role.id === targetId);
  const dragged = ordered[from];
  if (!dragged || target < 0 || from === target) return [...ordered];
  const rest = ordered.filter((_, index) => index !== from);
  const targetInRest = rest.findIndex((role) => role.id === targetId);
  const insertAt = from < target ? targetInRest + 1 : targetInRest;
  return [...rest.slice(0, insertAt), dragged, ...rest.slice(insertAt)];
}

/** Positions for a hierarchy in display order: the lowest role gets 3 and the top one n + 2. */
export function reorderPositions<R extends { position: number }>(ordered: readonly R[]): R[] {
  const count = ordered.length;
  return ordered.map((role, index) => ({ ...role, position: count - index + 2 }));
}
