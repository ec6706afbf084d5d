import { BadgeCheck } from 'lucide-react';
import type { Member, Role } from '../../core/api';
import type { ActivityEntry } from '../../core/presence';
import type { PresenceStatus } from '../../core/settings';
import { Avatar } from '../../core/ui';
import { withNameplate } from '../../core/ui';
import { openProfile } from '../../core/userProfile';
import { ServerTagLink } from '../tags';
import { memberColor, memberFullName, memberSecondLine } from './memberGroups';

export interface MemberRowProps {
  member: Member;
  roles: readonly Role[];
  status: PresenceStatus;
  activity: ActivityEntry | undefined;
}

export function MemberRow({ member, roles, status, activity }: MemberRowProps) {
  const fullName = memberFullName(member);
  const color = memberColor(member, roles);
  const second = memberSecondLine(member, activity);
  return (
    <li
      {...withNameplate('member-row', member.profile_background_url)}
      role="button"
      aria-label={fullName}
      tabIndex={0}
      onClick={() => void openProfile(member.user_id)}
      onKeyDown={(event) => {
        if (event.key === 'Enter' || event.key === ' ') {
          event.preventDefault();
          void openProfile(member.user_id);
        }
      }}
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
          <ServerTagLink
            tag={member.server_tag}
            iconUrl={member.server_tag_icon_url}
            serverId={member.server_tag_id}
          />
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
