import type { ImageUrl } from '../../core/api';
import { sameId } from '../../core/ids';
import { useClientStore } from '../../core/store';
import { ServerTagChip } from '../../core/ui';
import { openServer } from '../serversController';

export interface ServerTagLinkProps {
  tag: string | null | undefined;
  iconUrl?: ImageUrl;
  serverId?: string | null;
  /** Runs after the server opened, e.g. to close the dialog the tag sits in. */
  onOpened?(): void;
}

/** A person's server tag; it opens its server when the user is a member there. */
export function ServerTagLink({ tag, iconUrl, serverId, onOpened }: ServerTagLinkProps) {
  const canOpen = useClientStore(
    (state) => !!serverId && state.servers.some((server) => sameId(server.id, serverId)),
  );
  if (!tag) return null;
  const open = () => {
    if (!serverId) return;
    openServer(serverId);
    onOpened?.();
  };
  return <ServerTagChip tag={tag} iconUrl={iconUrl} onOpenServer={canOpen ? open : undefined} />;
}
