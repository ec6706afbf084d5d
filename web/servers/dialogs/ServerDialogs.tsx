import { useClientStore } from '../../core/store';
import { TextPromptDialog } from '../../core/ui';
import { useIsActiveServerOwner } from '../permissions';
import { sameId } from '../../core/ids';
import { DeleteServerDialog } from '../serverSettings';
import { ServerProfileDialog } from '../serverSettings';
import { RolesDialog } from '../roles';
import { createServerFromRail } from '../serversController';
import { closeServerDialog, openServerDialog, useServerDialogs } from './serverDialogs';

const SERVER_NAME_MAX_LENGTH = 64;

/** Draws whichever server dialog is open; mounted once with the rail. */
export function ServerDialogs() {
  const open = useServerDialogs((state) => state.open);
  const servers = useClientStore((state) => state.servers);
  const userId = useClientStore((state) => state.user?.id ?? null);
  const isActiveOwner = useIsActiveServerOwner();
  if (!open) return null;

  if (open.kind === 'createServer') {
    return (
      <TextPromptDialog
        title="Создать сервер"
        label="Название сервера"
        maxLength={SERVER_NAME_MAX_LENGTH}
        submitLabel="Создать"
        onSubmit={createServerFromRail}
        onClose={closeServerDialog}
      />
    );
  }
  if (open.kind === 'roles') return isActiveOwner ? <RolesDialog onClose={closeServerDialog} /> : null;

  const server = servers.find((candidate) => candidate.id === open.serverId);
  if (!server) return null;
  if (open.kind === 'delete') return <DeleteServerDialog server={server} onClose={closeServerDialog} />;
  return (
    <ServerProfileDialog
      server={server}
      isOwner={userId !== null && sameId(server.owner_id, userId)}
      onClose={closeServerDialog}
      onDelete={() => openServerDialog({ kind: 'delete', serverId: server.id })}
    />
  );
}
