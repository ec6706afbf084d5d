import { Check, Plus } from 'lucide-react';
import type { CSSProperties } from 'react';
import type { User } from '../../core/api';
import { useClientStore } from '../../core/store';
import { useIsActiveServerOwner } from '../permissions';
import { sameId } from '../../core/ids';
import { useServerStore } from '../serverStore';
import { toggleMemberRole } from './rolesController';
import { useRoleHierarchy } from './useRoleHierarchy';

function chipStyle(color: string | null, held: boolean): CSSProperties | undefined {
  return held && color ? { borderColor: color, color } : undefined;
}

/**
 * The "Роли на сервере" section of a member's profile: only the owner sees it, in the server zone,
 * for a member of the active server, while the server has roles to show.
 */
export function MemberRoleChips({ user }: { user: Pick<User, 'id'> }) {
  const userId = user.id;
  const isOwner = useIsActiveServerOwner();
  const inServerZone = useClientStore((state) => state.activeZone === 'server');
  const member = useServerStore((state) =>
    state.members.find((candidate) => sameId(candidate.user_id, userId)),
  );
  const hierarchy = useRoleHierarchy();
  if (!isOwner || !inServerZone || !member || hierarchy.length === 0) return null;
  const held = new Set(member.role_ids.map((id) => id.toLowerCase()));

  return (
    <section className="profile-roles" aria-label="Роли на сервере">
      <h4>Роли на сервере</h4>
      <div className="profile-role-chips">
        {hierarchy.map((role) => {
          const isOn = held.has(role.id.toLowerCase());
          return (
            <button
              key={role.id}
              type="button"
              className={isOn ? 'profile-role-chip is-on' : 'profile-role-chip'}
              style={chipStyle(role.color, isOn)}
              aria-pressed={isOn}
              onClick={() => void toggleMemberRole(member.user_id, role.id, isOn)}
            >
              <span className="role-color-dot" style={{ background: role.color ?? 'var(--text-muted)' }} />
              <span>{role.name}</span>
              {isOn ? <Check aria-hidden="true" /> : <Plus aria-hidden="true" />}
            </button>
          );
        })}
      </div>
    </section>
  );
}
