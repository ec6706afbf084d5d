import { BadgeCheck } from 'lucide-react';
import type { Member, Role } from '../../core/api/records';
import type { ActivityEntry } from '../../core/realtime/stores/presence';
import type { PresenceStatus } from '../../core/settings';
import { useClientStore } from '../../core/store/ClientStore';
import { Avatar } from '../../core/ui/Avatar';
import { ServerTagChip } from '../../core/ui/ServerTagChip';
import { sameId } from '../../core/ids';
import { openServer } from '../serversController';
import { memberColor, memberFullName, memberSecondLine } from './memberGroups';

export interface MemberRowProps {
  member: Member;
  roles: readonly Role[];
  status: PresenceStatus;
  activity: ActivityEntry | undefined;
}

function TagChip({ member }: { member: Member }) {
  const tagServerId = member.server_tag_id ?? null;
  const canOpen = useClientStore(
    (state) => tagServerId !== null && state.servers.some((server) => sameId(server.id, tagServerId)),
  );
  if (!member.server_tag) return null;
  return (
    <ServerTagChip
      tag={member.server_tag}
      iconUrl={member.server_tag_icon_url}
      onOpenServer={canOpen && tagServerId ? () => openServer(tagServerId) : undefined}
    />
  );
}

export function MemberRow({ member, roles, status, activity }: MemberRowProps) {
  const fullName = memberFullName(member);
  const color = memberColor(member, roles);
  const second = memberSecondLine(member, activity);
  const nameplate = member.profile_background_url;
  return (
    <li
      className={nameplate ? 'member-row has-nameplate' : 'member-row'}
      style={nameplate ? { backgroundImage: `url(${JSON.stringify(nameplate)})` } : undefined}
    >
      <Avatar
        name={member.username}
        size={32}
        imageUrl={member.avatar_url}
        frameUrl={member.avatar_frame_url}
        status={status}
      />
      <div className="member-text">
        <span className="member-name-line">
          <span className="member-name" title={fullName} style={color ? { color } : undefined}>
            {member.username}
          </span>
          {member.verified && <BadgeCheck className="verified-badge" size={14} aria-label="Верифицирован" />}
          <TagChip member={member} />
        </span>
        {second && (
          <span className="member-second-line">
            {second.text && <span title={second.title ?? undefined}>{second.text}</span>}
            {second.voiceState && <span className="member-voice-state">{second.voiceState}</span>}
          </span>
        )}
      </div>
    </li>
  );
}
