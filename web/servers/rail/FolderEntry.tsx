import { Folder } from 'lucide-react';
import type { MouseEvent as ReactMouseEvent } from 'react';
import type { Server } from '../../core/api';
import type { ServerFolder } from '../../core/settings';
import { sumBadges, type ServerBadge } from './badges';
import { BadgeMark, ServerFace, ServerPill } from './ServerPill';

const COLLAPSED_PREVIEW_COUNT = 4;

export interface FolderEntryProps {
  folder: ServerFolder;
  servers: Server[];
  badgeOf(serverId: string): ServerBadge;
  isActive(serverId: string): boolean;
  onToggle(): void;
  onFolderMenu(event: ReactMouseEvent): void;
  onOpenServer(serverId: string): void;
  onServerMenu(event: ReactMouseEvent, serverId: string): void;
}

export function FolderEntry(props: FolderEntryProps) {
  const { folder, servers, badgeOf } = props;
  return (
    <div className="server-folder" data-folder-id={folder.id}>
      <button
        type="button"
        className={folder.collapsed ? 'folder-pill is-collapsed' : 'folder-pill'}
        style={{ background: `${folder.color}33`, color: folder.color }}
        title={`${folder.name} — ${servers.length} серв.`}
        aria-label={folder.name}
        aria-expanded={!folder.collapsed}
        onClick={props.onToggle}
        onContextMenu={(event) => {
          event.preventDefault();
          props.onFolderMenu(event);
        }}
      >
        {folder.collapsed ? (
          <>
            <span className="folder-preview">
              {servers.slice(0, COLLAPSED_PREVIEW_COUNT).map((server) => (
                <span key={server.id} className="folder-preview-face">
                  <ServerFace server={server} />
                </span>
              ))}
            </span>
            <BadgeMark badge={sumBadges(servers.map((server) => badgeOf(server.id)))} />
          </>
        ) : (
          <Folder aria-hidden="true" />
        )}
      </button>
      {!folder.collapsed && (
        <div className="server-folder-members" style={{ borderColor: folder.color }}>
          {servers.map((server) => (
            <ServerPill
              key={server.id}
              server={server}
              active={props.isActive(server.id)}
              badge={badgeOf(server.id)}
              onOpen={() => props.onOpenServer(server.id)}
              onMenu={(event) => props.onServerMenu(event, server.id)}
            />
          ))}
        </div>
      )}
    </div>
  );
}
