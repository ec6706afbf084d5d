import { type KeyboardEvent, type RefObject, useCallback, useEffect, useRef } from 'react';

function itemsOf(menu: HTMLElement): HTMLElement[] {
  return [...menu.querySelectorAll<HTMLElement>('[role="menuitem"]:not([disabled])')];
}

/** The item a key moves to from the focused one, wrapping at both ends; null for other keys. */
export function nextMenuItem(
  items: readonly HTMLElement[],
  active: Element | null,
  key: string,
): HTMLElement | null {
  if (items.length === 0) return null;
  const at = items.findIndex((item) => item === active);
  switch (key) {
    case 'ArrowDown':
      return items[(at + 1) % items.length] ?? null;
    case 'ArrowUp':
      return items[at <= 0 ? items.length - 1 : at - 1] ?? null;
    case 'Home':
      return items[0] ?? null;
    case 'End':
      return items[items.length - 1] ?? null;
    default:
      return null;
  }
}

/**
 * Makes a menu usable from the keyboard: its first item takes focus when it opens, arrows move
 * between items, and focus goes back to where it was when the menu closes. The returned function
 * gives focus back early, before a chosen item runs, so a dialog the item opens returns focus there.
 */
export function useMenuFocus(menu: RefObject<HTMLElement | null>): () => void {
  const before = useRef<Element | null>(null);
  before.current ??= document.activeElement;
  const giveBack = useCallback(() => {
    const element = before.current;
    if (element instanceof HTMLElement && element.isConnected) element.focus({ preventScroll: true });
  }, []);
  useEffect(() => {
    const element = menu.current;
    if (element) itemsOf(element)[0]?.focus({ preventScroll: true });
    return () => {
      if (document.activeElement === document.body || document.activeElement === null) giveBack();
    };
  }, [menu, giveBack]);
  return giveBack;
}

export function moveMenuFocus(event: KeyboardEvent<HTMLElement>): void {
  const target = nextMenuItem(itemsOf(event.currentTarget), document.activeElement, event.key);
  if (target === null) return;
  event.preventDefault();
  target.focus();
}
