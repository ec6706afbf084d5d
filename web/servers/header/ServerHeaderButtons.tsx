import { Settings2, ShieldCheck } from 'lucide-react';
import { useClientStore } from '../../core/store/ClientStore';
import { openServerDialog } from '../dialogs/serverDialogs';
import { InviteButton } from '../onboarding/InviteButton';
import { useIsActiveServerOwner } from '../permissions/can';

/** The channel panel header's server buttons: the profile for every member, roles for the owner. */
export function ServerHeaderButtons() {
  const serverId = useClientStore((state) => state.activeServerId);
  const isOwner = useIsActiveServerOwner();
  if (!serverId) return null;
  return (
    <>
      <button
        type="button"
        className="icon-button"
        title="Профиль сервера"
        aria-label="Профиль сервера"
        onClick={() => openServerDialog({ kind: 'profile', serverId })}
      >
        <Settings2 aria-hidden="true" />
      </button>
      {isOwner && (
        <button
          type="button"
          className="icon-button"
          title="Роли сервера"
          aria-label="Роли сервера"
          onClick={() => openServerDialog({ kind: 'roles', serverId })}
        >
          <ShieldCheck aria-hidden="true" />
        </button>
      )}
      <InviteButton />
    </>
  );
}
