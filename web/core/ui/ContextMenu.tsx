import { useEffect, useRef, type ReactNode } from 'react';
import { createPortal } from 'react-dom';
import { contextMenuPosition } from './contextMenuPlacement';
import { moveMenuFocus, useMenuFocus } from './menuKeys';

export interface ContextMenuItem {
  kind?: 'item';
  label: string;
  icon?: ReactNode;
  danger?: boolean;
  disabled?: boolean;
  onSelect(): void;
}

export interface ContextMenuSeparator {
  kind: 'separator';
}

export type ContextMenuEntry = ContextMenuItem | ContextMenuSeparator;

export interface ContextMenuProps {
  /** Pointer position in window coordinates. */
  x: number;
  y: number;
  entries: readonly ContextMenuEntry[];
  onClose(): void;
  label?: string;
}

function useCloseTriggers(menu: React.RefObject<HTMLDivElement | null>, onClose: () => void): void {
  const close = useRef(onClose);
  close.current = onClose;
  useEffect(() => {
    const closeMenu = () => close.current();
    const onPointerDown = (event: MouseEvent) => {
      if (!menu.current?.contains(event.target as Node)) closeMenu();
    };
    const onKeyDown = (event: KeyboardEvent) => {
      if (event.key === 'Escape') closeMenu();
    };
    document.addEventListener('mousedown', onPointerDown, true);
    document.addEventListener('keydown', onKeyDown);
    window.addEventListener('resize', closeMenu);
    // Capturing catches scrolls of any element, not only the window's.
    window.addEventListener('scroll', closeMenu, true);
    return () => {
      document.removeEventListener('mousedown', onPointerDown, true);
      document.removeEventListener('keydown', onKeyDown);
      window.removeEventListener('resize', closeMenu);
      window.removeEventListener('scroll', closeMenu, true);
    };
  }, [menu]);
}

export function ContextMenu({ x, y, entries, onClose, label }: ContextMenuProps) {
  const menu = useRef<HTMLDivElement>(null);
  useCloseTriggers(menu, onClose);
  const giveFocusBack = useMenuFocus(menu);
  const position = contextMenuPosition({
    x,
    y,
    entryCount: entries.length,
    windowWidth: window.innerWidth,
    windowHeight: window.innerHeight,
  });
  return createPortal(
    <div
      ref={menu}
      className="context-menu"
      role="menu"
      aria-label={label}
      style={position}
      onKeyDown={moveMenuFocus}
    >
      {entries.map((entry, index) =>
        entry.kind === 'separator' ? (
          <div key={index} className="context-menu-separator" role="separator" />
        ) : (
          <button
            key={index}
            type="button"
            role="menuitem"
            className={entry.danger ? 'context-menu-item is-danger' : 'context-menu-item'}
            disabled={entry.disabled}
            onClick={() => {
              giveFocusBack();
              onClose();
              entry.onSelect();
            }}
          >
            {entry.icon}
            <span>{entry.label}</span>
          </button>
        ),
      )}
    </div>,
    document.body,
  );
}
