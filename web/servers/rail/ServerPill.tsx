import type { MouseEvent as ReactMouseEvent } from 'react';
import type { Server } from '../../core/api';
import type { ServerBadge } from './badges';

export function serverInitial(name: string): string {
  return name.charAt(0).toUpperCase();
}

export function ServerFace({ server }: { server: Server }) {
  return server.icon_url ? <img src={server.icon_url} alt="" /> : <span>{serverInitial(server.name)}</span>;
}

export function BadgeMark({ badge }: { badge: ServerBadge }) {
  if (badge.mentions > 0) return <b className="server-badge">{badge.mentions}</b>;
  if (badge.unread > 0) return <i className="unread-dot" aria-hidden="true" />;
  return null;
}

export interface ServerPillProps {
  server: Server;
  active: boolean;
  badge: ServerBadge;
  onOpen(): void;
  onMenu(event: ReactMouseEvent): void;
}

export function ServerPill({ server, active, badge, onOpen, onMenu }: ServerPillProps) {
  return (
    <button
      type="button"
      className={active ? 'server-pill is-active' : 'server-pill'}
      title={server.name}
      aria-label={server.name}
      data-server-id={server.id}
      onClick={onOpen}
      onContextMenu={(event) => {
        event.preventDefault();
        onMenu(event);
      }}
    >
      <ServerFace server={server} />
      <BadgeMark badge={badge} />
    </button>
  );
}
