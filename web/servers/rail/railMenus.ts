import type { ContextMenuEntry } from '../../core/ui';
import { folderActions, serverMenuActions } from '../folders';

export function serverMenuEntries(serverId: string): ContextMenuEntry[] {
  return serverMenuActions(serverId).map((action) => ({ label: action.label, onSelect: action.run }));
}

export function folderMenuEntries(folderId: string, onRename: () => void): ContextMenuEntry[] {
  return [
    { label: 'Переименовать папку', onSelect: onRename },
    { label: 'Сменить цвет', onSelect: () => folderActions.recolor(folderId) },
    { label: 'Свернуть / развернуть', onSelect: () => folderActions.toggleCollapsed(folderId) },
    { kind: 'separator' },
    { label: 'Расформировать папку', danger: true, onSelect: () => folderActions.disband(folderId) },
  ];
}
