import { type KeyboardEvent, type RefObject, useEffect, useRef } from 'react';

const FOCUSABLE =
  'a[href], button:not([disabled]), input:not([disabled]):not([type="hidden"]), select:not([disabled]), ' +
  'textarea:not([disabled]), [tabindex]:not([tabindex="-1"])';

function focusableIn(root: HTMLElement): HTMLElement[] {
  return [...root.querySelectorAll<HTMLElement>(FOCUSABLE)].filter((element) => element.tabIndex >= 0);
}

/** The field a keyboard user most likely wants first: not the close button in the header. */
function firstField(root: HTMLElement): HTMLElement | undefined {
  const all = focusableIn(root);
  return all.find((element) => !element.closest('.modal-header')) ?? all[0];
}

// What opened the first modal of a chain in which one modal replaces another (a template list
// giving way to a name form): the button that opened the later one is gone when it closes.
let chainOpener: Element | null = null;

/** The controls focus may go back to on closing: the opener itself, else the chain's first opener. */
function openersOf(active: Element | null): Element[] {
  if (!active?.closest('.modal-backdrop')) chainOpener = active;
  return [active, chainOpener].filter((element): element is Element => element !== null);
}

/**
 * Keeps keyboard focus inside an open modal: focus moves in when it opens, Tab and Shift+Tab wrap
 * around its controls, and when it closes focus goes back to what opened it.
 */
export function useModalFocus(root: RefObject<HTMLElement | null>) {
  // Read while rendering: a field's autoFocus moves focus before any effect runs.
  const openers = useRef<Element[] | null>(null);
  openers.current ??= openersOf(document.activeElement);
  useEffect(() => {
    const element = root.current;
    // A panel still loading its controls takes focus itself, when it lets itself be focused.
    if (element && !element.contains(document.activeElement)) (firstField(element) ?? element).focus();
    return () => {
      const lost = document.activeElement === document.body || document.activeElement === null;
      const back = openers.current?.find((opener) => opener.isConnected);
      if (lost && back instanceof HTMLElement) back.focus();
    };
  }, [root]);
}

/** The keydown of anything that holds focus: Escape closes it, Tab wraps around its controls. */
export function closeOnEscapeOrWrapTab(event: KeyboardEvent<HTMLElement>, onClose: () => void): void {
  if (event.key === 'Escape') onClose();
  else wrapTab(event);
}

/** Tab handling for the modal's keydown: wraps from the last control to the first and back. */
export function wrapTab(event: KeyboardEvent<HTMLElement>): void {
  if (event.key !== 'Tab') return;
  const controls = focusableIn(event.currentTarget);
  const first = controls[0];
  const last = controls[controls.length - 1];
  if (!first || !last) return;
  const active = document.activeElement;
  if (event.shiftKey && (active === first || !event.currentTarget.contains(active))) {
    event.preventDefault();
    last.focus();
  } else if (!event.shiftKey && (active === last || !event.currentTarget.contains(active))) {
    event.preventDefault();
    first.focus();
  }
}
