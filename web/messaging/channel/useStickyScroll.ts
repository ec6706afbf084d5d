import { useCallback, useEffect, useLayoutEffect, useRef, useState, type RefObject } from 'react';
import { scrollStateAfterEvent, SETTLE_MS, SETTLE_SCROLL_DELAYS_MS } from './stickyScroll';

function scrollToBottom(list: HTMLElement | null, behavior: ScrollBehavior = 'auto'): void {
  if (!list) return;
  if (typeof list.scrollTo === 'function') list.scrollTo({ top: list.scrollHeight, behavior });
  else list.scrollTop = list.scrollHeight;
}

export interface StickyScroll {
  showJumpButton: boolean;
  onScroll(): void;
  jumpToBottom(): void;
}

/** Keeps the list at the bottom while the user is there, and for a moment after a channel opens. */
export function useStickyScroll(
  listRef: RefObject<HTMLElement | null>,
  channelId: string | null,
): StickyScroll {
  const stick = useRef(true);
  const lastScrollTop = useRef(0);
  const settleUntil = useRef(0);
  const [showJumpButton, setShowJumpButton] = useState(false);

  useLayoutEffect(() => {
    stick.current = true;
    settleUntil.current = Date.now() + SETTLE_MS;
    setShowJumpButton(false);
    scrollToBottom(listRef.current);
    const timers = SETTLE_SCROLL_DELAYS_MS.map((delay) =>
      setTimeout(() => scrollToBottom(listRef.current), delay),
    );
    return () => timers.forEach(clearTimeout);
  }, [listRef, channelId]);

  // One size observer per channel, over the list and every row it shows. Rows join as they are
  // added to the list, whatever caused it (a load of as many messages as the previous channel had,
  // a live message), so an image or a reaction row that grows later still keeps the bottom.
  useEffect(() => {
    const list = listRef.current;
    if (!list || typeof ResizeObserver === 'undefined') return;
    const sizes = new ResizeObserver(() => {
      if (stick.current || Date.now() < settleUntil.current) scrollToBottom(list);
    });
    sizes.observe(list);
    for (const row of Array.from(list.children)) sizes.observe(row);
    const rows = new MutationObserver((changes) => {
      for (const change of changes) {
        for (const node of Array.from(change.addedNodes)) {
          if (node instanceof Element) sizes.observe(node);
        }
        for (const node of Array.from(change.removedNodes)) {
          if (node instanceof Element) sizes.unobserve(node);
        }
      }
    });
    rows.observe(list, { childList: true });
    return () => {
      rows.disconnect();
      sizes.disconnect();
    };
  }, [listRef, channelId]);

  const onScroll = useCallback(() => {
    const list = listRef.current;
    if (!list) return;
    const previousScrollTop = lastScrollTop.current;
    lastScrollTop.current = list.scrollTop;
    if (Date.now() < settleUntil.current) return;
    const state = scrollStateAfterEvent(list, previousScrollTop, stick.current);
    stick.current = state.stickToBottom;
    setShowJumpButton(state.showJumpButton);
    if (state.backToBottom) scrollToBottom(list);
  }, [listRef]);

  const jumpToBottom = useCallback(() => {
    scrollToBottom(listRef.current, 'smooth');
    setShowJumpButton(false);
  }, [listRef]);

  return { showJumpButton, onScroll, jumpToBottom };
}
