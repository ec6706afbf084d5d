import { useCallback, useLayoutEffect, useRef, type RefObject } from 'react';

/** Within this distance of the bottom the feed follows new entries. */
export const BOTTOM_STICK_PX = 60;

export function isNearBottom(
  feed: Pick<HTMLElement, 'scrollHeight' | 'scrollTop' | 'clientHeight'>,
): boolean {
  return feed.scrollHeight - feed.scrollTop - feed.clientHeight <= BOTTOM_STICK_PX;
}

/** Keeps the feed at the bottom while the reader is there; a fresh view (another conversation)
 * starts at the bottom. Answers the scroll handler. */
export function useBottomStick(feed: RefObject<HTMLElement | null>, entries: unknown): () => void {
  const keeping = useRef(true);
  useLayoutEffect(() => {
    const element = feed.current;
    if (element && keeping.current) element.scrollTop = element.scrollHeight;
  }, [feed, entries]);
  return useCallback(() => {
    if (feed.current) keeping.current = isNearBottom(feed.current);
  }, [feed]);
}
