// Server folders live only on this machine; every operation returns a new folder list.

import type { ServerFolder } from '../../core/settings';

export type { ServerFolder };

export const FOLDER_PALETTE: readonly string[] = [
  '#5865f2',
  '#3ba55d',
  '#faa61a',
  '#ed4245',
  '#eb459e',
  '#9b59b6',
  '#1abc9c',
];
const FIRST_FOLDER_COLOR = '#5865f2';
export const NEW_FOLDER_NAME = 'Папка';
export const FOLDER_NAME_MAX_LENGTH = 40;

function paletteColor(index: number): string {
  return FOLDER_PALETTE[index % FOLDER_PALETTE.length] ?? FIRST_FOLDER_COLOR;
}

export function folderOf(folders: readonly ServerFolder[], serverId: string): ServerFolder | undefined {
  return folders.find((folder) => folder.serverIds.includes(serverId));
}

function withoutServer(folders: readonly ServerFolder[], serverId: string): ServerFolder[] {
  return folders.map((folder) =>
    folder.serverIds.includes(serverId)
      ? { ...folder, serverIds: folder.serverIds.filter((id) => id !== serverId) }
      : folder,
  );
}

/** "Убрать из папки": the server leaves every folder, and folders left empty go away. */
export function removeFromFolders(folders: readonly ServerFolder[], serverId: string): ServerFolder[] {
  return withoutServer(folders, serverId).filter((folder) => folder.serverIds.length > 0);
}

/** "Новая папка": emptied folders stay, so they can still be offered and filled again. */
export function putInNewFolder(
  folders: readonly ServerFolder[],
  serverId: string,
  newId: string,
): ServerFolder[] {
  const folder: ServerFolder = {
    id: newId,
    name: NEW_FOLDER_NAME,
    color: paletteColor(folders.length),
    serverIds: [serverId],
    collapsed: false,
  };
  return [...withoutServer(folders, serverId), folder];
}

/** "В папку: …": appends the server at the end of that folder, taking it out of any other. */
export function moveToFolder(
  folders: readonly ServerFolder[],
  serverId: string,
  folderId: string,
): ServerFolder[] {
  return withoutServer(folders, serverId).map((folder) =>
    folder.id === folderId ? { ...folder, serverIds: [...folder.serverIds, serverId] } : folder,
  );
}

/** The folders a "В папку: " entry is offered for: every one that does not hold the server. */
export function foldersToOffer(folders: readonly ServerFolder[], serverId: string): ServerFolder[] {
  return folders.filter((folder) => !folder.serverIds.includes(serverId));
}

export function nextFolderColor(color: string): string {
  // A colour outside the palette gives index −1, so it wraps to the first colour.
  return paletteColor(FOLDER_PALETTE.indexOf(color) + 1);
}

function updateFolder(
  folders: readonly ServerFolder[],
  folderId: string,
  change: (folder: ServerFolder) => ServerFolder,
): ServerFolder[] {
  return folders.map((folder) => (folder.id === folderId ? change(folder) : folder));
}

export function recolorFolder(folders: readonly ServerFolder[], folderId: string): ServerFolder[] {
  return updateFolder(folders, folderId, (folder) => ({ ...folder, color: nextFolderColor(folder.color) }));
}

/** An empty or blank name keeps the old one. */
export function renameFolder(
  folders: readonly ServerFolder[],
  folderId: string,
  text: string,
): ServerFolder[] {
  const name = text.trim();
  return name ? updateFolder(folders, folderId, (folder) => ({ ...folder, name })) : [...folders];
}

export function toggleFolderCollapsed(folders: readonly ServerFolder[], folderId: string): ServerFolder[] {
  return updateFolder(folders, folderId, (folder) => ({ ...folder, collapsed: !folder.collapsed }));
}

export function disbandFolder(folders: readonly ServerFolder[], folderId: string): ServerFolder[] {
  return folders.filter((folder) => folder.id !== folderId);
}

export type RailEntry<S extends { id: string }> =
  { kind: 'server'; server: S } | { kind: 'folder'; folder: ServerFolder; servers: S[] };

/**
 * The rail's order: servers in list order, a folder drawn whole where its first server is met, its
 * servers in list order too. Empty folders and folders of servers no longer listed draw nothing.
 */
export function railEntries<S extends { id: string }>(
  servers: readonly S[],
  folders: readonly ServerFolder[],
): RailEntry<S>[] {
  const entries: RailEntry<S>[] = [];
  const drawnFolders = new Set<string>();
  for (const server of servers) {
    const folder = folderOf(folders, server.id);
    if (!folder) {
      entries.push({ kind: 'server', server });
    } else if (!drawnFolders.has(folder.id)) {
      drawnFolders.add(folder.id);
      const members = servers.filter((candidate) => folderOf(folders, candidate.id)?.id === folder.id);
      entries.push({ kind: 'folder', folder, servers: members });
    }
  }
  return entries;
}
