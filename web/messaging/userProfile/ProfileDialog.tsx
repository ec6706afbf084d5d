import '../../assets/styles/profile.css';
import { BadgeCheck, Crown, X } from 'lucide-react';
import type { User } from '../../core/api';
import { sameId } from '../../core/ids';
import { useOpenProfileStore } from '../../core/userProfile';
import { usePresenceStore } from '../../core/presence';
import { useClientStore } from '../../core/store';
import { Avatar } from '../../core/ui';
import { IconButton } from '../../core/ui';
import { ModalBackdrop } from '../../core/ui';
import { ServerTagLink } from '../../servers/tags';
import { formatLongDate } from '../conversations';
import { closeProfile } from '../../core/userProfile';
import { ProfileActions } from './ProfileActions';
import { ProfileNote } from './ProfileNote';
import { profileSections } from './profileSections';
import { serverCountText } from './serverCount';

function useShownStatus(user: User) {
  const ownId = useClientStore((state) => state.user?.id ?? null);
  const ownStatus = useClientStore((state) => state.presenceStatus);
  const status = usePresenceStore((state) => state.presence[user.id]);
  return sameId(user.id, ownId) ? ownStatus : (status ?? 'offline');
}

function NameLine({ user }: { user: User }) {
  return (
    <div className="profile-name-line">
      <strong className="profile-username">{user.username}</strong>
      <span className="profile-discriminator">#{user.discriminator}</span>
      {(user.verified || user.lumeo) && (
        <span className="profile-badges" role="group" aria-label="Значки профиля">
          {user.verified && (
            <span className="profile-badge" title="Подтверждённый аккаунт">
              <BadgeCheck size={16} aria-label="Подтверждённый аккаунт" />
            </span>
          )}
          {user.lumeo && (
            <span className="profile-badge is-lumeo" title="Lumeo-подписка">
              <Crown size={16} aria-label="Lumeo-подписка" />
            </span>
          )}
        </span>
      )}
      <ServerTagLink
        tag={user.server_tag}
        iconUrl={user.server_tag_icon_url}
        serverId={user.server_tag_id}
        onOpened={closeProfile}
      />
    </div>
  );
}

function Facts({ user }: { user: User }) {
  const created = user.created_at ? new Date(user.created_at) : null;
  return (
    <>
      {user.bio && <p className="profile-bio">{user.bio}</p>}
      <p className="profile-facts">
        {created && !Number.isNaN(created.getTime()) && <span>{`С нами с ${formatLongDate(created)}`}</span>}
        <span>{serverCountText(user.server_count ?? 0)}</span>
      </p>
    </>
  );
}

function ProfileCard({ user }: { user: User }) {
  const ownId = useClientStore((state) => state.user?.id ?? null);
  const inServerZone = useClientStore((state) => state.activeZone === 'server');
  const status = useShownStatus(user);
  const isOther = !sameId(user.id, ownId);
  const { Roles, Moderation } = profileSections;
  return (
    <section className="profile-card" role="dialog" aria-modal="true" aria-label={`Профиль ${user.username}`}>
      {user.profile_frame_url && <img className="profile-frame" src={user.profile_frame_url} alt="" />}
      <div className="profile-close">
        <IconButton label="Закрыть" icon={<X size={18} aria-hidden="true" />} onClick={closeProfile} />
      </div>
      {user.banner_url ? (
        <img className="profile-banner" src={user.banner_url} alt="" />
      ) : (
        <div className="profile-banner is-placeholder" />
      )}
      <div className="profile-body">
        <Avatar
          className="profile-avatar"
          name={user.username}
          size={80}
          imageUrl={user.avatar_url}
          frameUrl={user.avatar_frame_url}
          status={status}
        />
        <NameLine user={user} />
        <Facts user={user} />
        {isOther && <ProfileActions user={user} />}
        {inServerZone && (
          <>
            <Roles user={user} />
            <Moderation user={user} />
          </>
        )}
        {isOther && <ProfileNote key={user.id} userId={user.id} />}
      </div>
    </section>
  );
}

/** The profile opened by `openProfile`, over a backdrop that closes it. */
export function ProfileDialog() {
  const profile = useOpenProfileStore((state) => state.profile);
  if (!profile) return null;
  return (
    <ModalBackdrop onClose={closeProfile}>
      <ProfileCard user={profile} />
    </ModalBackdrop>
  );
}
