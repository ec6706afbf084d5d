import type { ServerFolder } from '../../core/settings';
import { useServerStore } from '../serverStore';
import {
  disbandFolder,
  folderOf,
  foldersToOffer,
  moveToFolder,
  putInNewFolder,
  recolorFolder,
  removeFromFolders,
  renameFolder,
  toggleFolderCollapsed,
} from './folders';

// Each menu action applies one folder operation and stores the result at once.

function change(operation: (folders: ServerFolder[]) => ServerFolder[]): void {
  const { folders, setFolders } = useServerStore.getState();
  setFolders(operation(folders));
}

export interface MenuAction {
  label: string;
  run(): void;
}

/** The server menu: leave or start a folder, then one "В папку: " entry per folder not holding it. */
export function serverMenuActions(serverId: string): MenuAction[] {
  const { folders } = useServerStore.getState();
  const first: MenuAction = folderOf(folders, serverId)
    ? { label: 'Убрать из папки', run: () => change((all) => removeFromFolders(all, serverId)) }
    : {
        label: 'Новая папка',
        run: () => change((all) => putInNewFolder(all, serverId, crypto.randomUUID())),
      };
  const moves = foldersToOffer(folders, serverId).map((folder) => ({
    label: `В папку: ${folder.name}`,
    run: () => change((all) => moveToFolder(all, serverId, folder.id)),
  }));
  return [first, ...moves];
}

export const folderActions = {
  rename: (folderId: string, text: string) => change((all) => renameFolder(all, folderId, text)),
  recolor: (folderId: string) => change((all) => recolorFolder(all, folderId)),
  toggleCollapsed: (folderId: string) => change((all) => toggleFolderCollapsed(all, folderId)),
  disband: (folderId: string) => change((all) => disbandFolder(all, folderId)),
};
