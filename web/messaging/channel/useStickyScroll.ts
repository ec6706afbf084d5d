import { useCallback, useEffect, useLayoutEffect, useRef, useState, type RefObject } from 'react';
import { scrollState, SETTLE_MS, SETTLE_SCROLL_DELAYS_MS } from './stickyScroll';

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
  messageCount: number,
): StickyScroll {
  const stick = useRef(true);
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

  // One observer per channel; rows join it as they appear, so a new message costs one observation
  // rather than one per row on screen.
  const observer = useRef<ResizeObserver | null>(null);
  const observed = useRef(new WeakSet<Element>());
  useEffect(() => {
    const list = listRef.current;
    if (!list || typeof ResizeObserver === 'undefined') return;
    const current = new ResizeObserver(() => {
      if (stick.current || Date.now() < settleUntil.current) scrollToBottom(list);
    });
    current.observe(list);
    observer.current = current;
    observed.current = new WeakSet();
    return () => current.disconnect();
  }, [listRef, channelId]);

  useEffect(() => {
    const list = listRef.current;
    if (!list || !observer.current) return;
    for (const row of Array.from(list.children)) {
      if (observed.current.has(row)) continue;
      observed.current.add(row);
      observer.current.observe(row);
    }
  }, [listRef, channelId, messageCount]);

  const onScroll = useCallback(() => {
    const list = listRef.current;
    if (!list || Date.now() < settleUntil.current) return;
    const state = scrollState(list);
    stick.current = state.stickToBottom;
    setShowJumpButton(state.showJumpButton);
  }, [listRef]);

  const jumpToBottom = useCallback(() => {
    scrollToBottom(listRef.current, 'smooth');
    setShowJumpButton(false);
  }, [listRef]);

  return { showJumpButton, onScroll, jumpToBottom };
}
