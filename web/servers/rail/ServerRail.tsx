import { Compass, Plus, Search } from 'lucide-react';
import { useMemo, useState, type MouseEvent as ReactMouseEvent, type ReactNode } from 'react';
import { useUnreadChannelsStore } from '../../core/notifications';
import { BrandLockup } from '../../core/shell';
import { useShellStore } from '../../core/shell';
import { setZone } from '../../core/shell';
import { useClientStore } from '../../core/store';
import { ContextMenu, type ContextMenuEntry } from '../../core/ui';
import { TextPromptDialog } from '../../core/ui';
import '../../assets/styles/servers.css';
import { ServerDialogs } from '../dialogs';
import { openServerDialog } from '../dialogs';
import { folderActions } from '../folders';
import { FOLDER_NAME_MAX_LENGTH, railEntries } from '../folders';
import { useServerStore } from '../serverStore';
import { openServer } from '../serversController';
import { serverBadge, type ServerBadge } from './badges';
import { FolderEntry } from './FolderEntry';
import { folderMenuEntries, serverMenuEntries } from './railMenus';
import { ServerPill } from './ServerPill';

interface OpenMenu {
  x: number;
  y: number;
  entries: ContextMenuEntry[];
}

function useBadges(): (serverId: string) => ServerBadge {
  const channels = useClientStore((state) => state.channels);
  const mentionCounts = useClientStore((state) => state.mentionCounts);
  const unread = useUnreadChannelsStore((state) => state.channelIds);
  return (serverId) => serverBadge(serverId, channels, mentionCounts, unread);
}

export interface ServerRailProps {
  /** The update pill, drawn under the home pill while an update is known. */
  updatePill?: ReactNode;
}

export function ServerRail({ updatePill }: ServerRailProps) {
  const servers = useClientStore((state) => state.servers);
  const activeServerId = useClientStore((state) => state.activeServerId);
  const zone = useClientStore((state) => state.activeZone);
  const folders = useServerStore((state) => state.folders);
  const badgeOf = useBadges();
  const entries = useMemo(() => railEntries(servers, folders), [servers, folders]);
  const [menu, setMenu] = useState<OpenMenu | null>(null);
  const [renamingId, setRenamingId] = useState<string | null>(null);
  const renaming = folders.find((folder) => folder.id === renamingId);

  const isActive = (serverId: string) => zone === 'server' && serverId === activeServerId;
  const showServerMenu = (event: ReactMouseEvent, serverId: string) =>
    setMenu({ x: event.clientX, y: event.clientY, entries: serverMenuEntries(serverId) });
  const showFolderMenu = (event: ReactMouseEvent, folderId: string) =>
    setMenu({
      x: event.clientX,
      y: event.clientY,
      entries: folderMenuEntries(folderId, () => setRenamingId(folderId)),
    });

  return (
    <nav className="server-rail" aria-label="Серверы">
      <button
        type="button"
        className={zone === 'home' ? 'server-pill home-pill is-active' : 'server-pill home-pill'}
        title="Домой"
        aria-label="Домой"
        onClick={() => setZone('home')}
      >
        <BrandLockup compact />
      </button>
      {updatePill}
      {entries.map((entry) =>
        entry.kind === 'server' ? (
          <ServerPill
            key={entry.server.id}
            server={entry.server}
            active={isActive(entry.server.id)}
            badge={badgeOf(entry.server.id)}
            onOpen={() => openServer(entry.server.id)}
            onMenu={(event) => showServerMenu(event, entry.server.id)}
          />
        ) : (
          <FolderEntry
            key={entry.folder.id}
            folder={entry.folder}
            servers={entry.servers}
            badgeOf={badgeOf}
            isActive={isActive}
            onToggle={() => folderActions.toggleCollapsed(entry.folder.id)}
            onFolderMenu={(event) => showFolderMenu(event, entry.folder.id)}
            onOpenServer={openServer}
            onServerMenu={showServerMenu}
          />
        ),
      )}
      <button
        type="button"
        className={zone === 'discover' ? 'server-pill is-active' : 'server-pill'}
        title="Обзор серверов"
        aria-label="Обзор серверов"
        onClick={() => setZone('discover')}
      >
        <Compass aria-hidden="true" />
      </button>
      <button
        type="button"
        className="server-pill"
        title="Поиск каналов и серверов"
        aria-label="Поиск каналов и серверов"
        onClick={() => useShellStore.getState().setQuickSwitcherOpen(true)}
      >
        <Search aria-hidden="true" />
      </button>
      <button
        type="button"
        className="server-pill"
        title="Создать сервер"
        aria-label="Создать сервер"
        onClick={() => openServerDialog({ kind: 'createServer' })}
      >
        <Plus aria-hidden="true" />
      </button>
      {menu && <ContextMenu x={menu.x} y={menu.y} entries={menu.entries} onClose={() => setMenu(null)} />}
      {renaming && (
        <TextPromptDialog
          title="Название папки"
          label="Как назвать папку серверов"
          initialValue={renaming.name}
          maxLength={FOLDER_NAME_MAX_LENGTH}
          // Any text other than the name may be sent; an emptied field then keeps the old name.
          allowEmpty
          isValid={(trimmed) => trimmed !== renaming.name}
          onSubmit={(name) => folderActions.rename(renaming.id, name)}
          onClose={() => setRenamingId(null)}
        />
      )}
      <ServerDialogs />
    </nav>
  );
}
