import type { Member, Role } from '../../core/api';
import { sameId } from '../../core/ids';

// How the member list groups and names members. Pure: the list component only draws these.

export interface MemberGroup {
  /** null for members without a listed role. */
  role: Role | null;
  heading: string;
  color: string | null;
  members: Member[];
}

const isListedRole = (role: Role) => role.name !== '@everyone';

/**
 * One group per role (highest position first) holding the members whose highest listed role it
 * is, then "Участники" for the rest; empty groups are left out and members keep the list's order.
 */
export function memberGroups(members: readonly Member[], roles: readonly Role[]): MemberGroup[] {
  const ranked = roles.filter(isListedRole).sort((a, b) => b.position - a.position);
  const byRole = new Map<string | null, Member[]>();
  for (const member of members) {
    const top = ranked.find((role) => member.role_ids.some((id) => sameId(id, role.id)))?.id ?? null;
    byRole.set(top, [...(byRole.get(top) ?? []), member]);
  }
  const groups: MemberGroup[] = ranked.map((role) => ({
    role,
    heading: `${role.name} — ${byRole.get(role.id)?.length ?? 0}`,
    color: role.color || null,
    members: byRole.get(role.id) ?? [],
  }));
  const rest = byRole.get(null) ?? [];
  groups.push({ role: null, heading: `Участники — ${rest.length}`, color: null, members: rest });
  return groups.filter((group) => group.members.length > 0);
}

/**
 * The colour of the first role, in the member's own order, that the server has and that has a
 * colour: a low coloured role still colours a member whose higher roles have none.
 */
export function memberColor(member: Member, roles: readonly Role[]): string | null {
  for (const roleId of member.role_ids) {
    const color = roles.find((role) => sameId(role.id, roleId))?.color;
    if (color) return color;
  }
  return null;
}

export function memberFullName(member: Member): string {
  return `${member.username}#${member.discriminator}`;
}

export interface MemberActivityLine {
  text: string | null;
  title: string | null;
  voiceState: string | null;
}

export function memberSecondLine(
  member: Pick<Member, 'server_muted' | 'server_deafened'>,
  activity: { streaming: boolean; activityName: string | null } | undefined,
): MemberActivityLine | null {
  const streaming = activity?.streaming ?? false;
  const name = activity?.activityName ?? null;
  const voiceState = member.server_deafened ? 'Server deafened' : member.server_muted ? 'Server muted' : null;
  if (!streaming && !name && !voiceState) return null;
  if (streaming) return { text: 'Трансляция', title: 'Демонстрация экрана', voiceState };
  if (name) return { text: name, title: `Играет ${name}`, voiceState };
  return { text: null, title: null, voiceState };
}
