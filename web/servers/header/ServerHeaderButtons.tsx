import { Settings2, ShieldCheck } from 'lucide-react';
import { useClientStore } from '../../core/store';
import { openServerDialog } from '../dialogs';
import { ModerationHeaderButtons } from '../moderation';
import { InviteButton } from '../onboarding';
import { useIsActiveServerOwner } from '../permissions';
import { IconButton } from '../../core/ui';

/** The channel panel header's server buttons: the profile for every member, roles for the owner. */
export function ServerHeaderButtons() {
  const serverId = useClientStore((state) => state.activeServerId);
  const isOwner = useIsActiveServerOwner();
  if (!serverId) return null;
  return (
    <>
      <IconButton
        label="Профиль сервера"
        icon={<Settings2 aria-hidden="true" />}
        onClick={() => openServerDialog({ kind: 'profile', serverId })}
      />
      {isOwner && (
        <IconButton
          label="Роли сервера"
          icon={<ShieldCheck aria-hidden="true" />}
          onClick={() => openServerDialog({ kind: 'roles', serverId })}
        />
      )}
      <InviteButton />
      <ModerationHeaderButtons />
    </>
  );
}
