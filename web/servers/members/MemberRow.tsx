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
  // The whole row answers the pointer; the name is the row's button for the keyboard and screen
  // readers, so the list keeps plain items and the tag chip beside it stays a control of its own.
  return (
    <li
      {...withNameplate('member-row', member.profile_background_url)}
      onClick={() => void openProfile(member.user_id)}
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
          <button
            type="button"
            className="member-name"
            title={fullName}
            aria-label={fullName}
            style={color ? { color } : undefined}
          >
            {member.username}
          </button>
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
