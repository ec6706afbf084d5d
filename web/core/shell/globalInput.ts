import { isInsideHost } from '../host';
import { useShellStore } from './shellStore';

const TEXT_INPUT_TYPES = new Set(['text', 'search', 'email', 'password', 'url', 'tel', 'number']);

export function isEditableTarget(target: EventTarget | null): boolean {
  if (!(target instanceof Element)) return false;
  if (target instanceof HTMLElement && target.isContentEditable) return true;
  if (target.closest('textarea, [contenteditable]:not([contenteditable="false"])')) return true;
  return target instanceof HTMLInputElement && TEXT_INPUT_TYPES.has(target.type);
}

// Physical key codes too, so the shortcuts work with the Russian layout, where K types "л".
const isModified = (event: KeyboardEvent) => event.ctrlKey || event.metaKey;
const isQuickSwitcherKey = (event: KeyboardEvent) => event.code === 'KeyK' || event.key.toLowerCase() === 'k';
const isShortcutsKey = (event: KeyboardEvent) => event.code === 'Slash' || event.key === '/';

function onKeyDown(event: KeyboardEvent): void {
  const shell = useShellStore.getState();
  if (event.key === 'Escape') {
    shell.setMessageMenuOpen(false);
    shell.setQuickSwitcherOpen(false);
    shell.setShortcutsOpen(false);
  } else if (isModified(event) && isQuickSwitcherKey(event)) {
    event.preventDefault();
    shell.setQuickSwitcherOpen(true);
  } else if (isModified(event) && isShortcutsKey(event)) {
    event.preventDefault();
    shell.setShortcutsOpen(!shell.shortcutsOpen);
  }
}

function onContextMenu(event: MouseEvent): void {
  // The webview's own menu (reload, inspect) has no place in the desktop program, but copy and
  // paste in text fields must keep working.
  if (isInsideHost() && !isEditableTarget(event.target)) event.preventDefault();
}

const closeMessageMenu = () => useShellStore.getState().setMessageMenuOpen(false);
const goOnline = () => useShellStore.getState().setOnline(true);
const goOffline = () => useShellStore.getState().setOnline(false);

/** Window-wide keys, the context-menu rule and the online flag; answers the remover. */
export function installGlobalInput(): () => void {
  window.addEventListener('keydown', onKeyDown);
  window.addEventListener('contextmenu', onContextMenu);
  window.addEventListener('click', closeMessageMenu);
  window.addEventListener('online', goOnline);
  window.addEventListener('offline', goOffline);
  useShellStore.getState().setOnline(navigator.onLine);
  return () => {
    window.removeEventListener('keydown', onKeyDown);
    window.removeEventListener('contextmenu', onContextMenu);
    window.removeEventListener('click', closeMessageMenu);
    window.removeEventListener('online', goOnline);
    window.removeEventListener('offline', goOffline);
  };
}
