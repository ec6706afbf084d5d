import '../../assets/styles/channels.css';
import { useOwnPresenceStore } from '../../core/presence';
import { usePresenceStore, type ActivityEntry } from '../../core/presence';
import type { PresenceStatus } from '../../core/settings';
import { useClientStore } from '../../core/store';
import { sameId } from '../../core/ids';
import { useServerStore } from '../serverStore';
import { memberGroups } from './memberGroups';
import { MemberRow } from './MemberRow';

function useStatusOf(): (userId: string) => PresenceStatus {
  const ownId = useClientStore((state) => state.user?.id ?? null);
  const ownStatus = useClientStore((state) => state.presenceStatus);
  const presence = usePresenceStore((state) => state.presence);
  return (userId) => (ownId !== null && sameId(userId, ownId) ? ownStatus : (presence[userId] ?? 'offline'));
}

/** The user's own row shows what this client knows first-hand, not the gateway's echo of it. */
function useActivityOf(): (userId: string) => ActivityEntry | undefined {
  const ownId = useClientStore((state) => state.user?.id ?? null);
  const ownStatus = useClientStore((state) => state.presenceStatus);
  const game = useOwnPresenceStore((state) => state.detectedGame?.name ?? null);
  const streaming = useOwnPresenceStore((state) => state.streaming);
  const activities = usePresenceStore((state) => state.activities);
  return (userId) =>
    ownId !== null && sameId(userId, ownId)
      ? { activityName: game, streaming, status: ownStatus }
      : activities[userId];
}

/** The active server's members, grouped by their highest role. */
export function MemberList() {
  const members = useServerStore((state) => state.members);
  const roles = useServerStore((state) => state.roles);
  const activityOf = useActivityOf();
  const statusOf = useStatusOf();
  return (
    <section className="member-card" aria-label="Участники">
      {members.length === 0 ? (
        <p className="member-empty">Участников нет</p>
      ) : (
        memberGroups(members, roles).map((group) => (
          <div key={group.role?.id ?? 'no-role'} className="member-group">
            <h3 className="member-group-heading" style={group.color ? { color: group.color } : undefined}>
              {group.heading}
            </h3>
            <ul>
              {group.members.map((member) => (
                <MemberRow
                  key={member.user_id}
                  member={member}
                  roles={roles}
                  status={statusOf(member.user_id)}
                  activity={activityOf(member.user_id)}
                />
              ))}
            </ul>
          </div>
        ))
      )}
    </section>
  );
}
