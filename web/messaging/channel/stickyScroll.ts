// The list's scrolling rules as plain numbers, apart from the DOM.

/** After a channel opens, scroll events are ignored and the list is held at the bottom this long. */
export const SETTLE_MS = 1500;
/** Extra scrolls to the bottom after a channel opens, for images and fonts that arrive late. */
export const SETTLE_SCROLL_DELAYS_MS = [0, 60, 200, 500, 1200] as const;
export const STICK_DISTANCE_PX = 40;
export const JUMP_BUTTON_DISTANCE_PX = 200;

export interface ScrollMetrics {
  scrollHeight: number;
  scrollTop: number;
  clientHeight: number;
}

export function scrollState({ scrollHeight, scrollTop, clientHeight }: ScrollMetrics) {
  const distance = scrollHeight - scrollTop - clientHeight;
  return { stickToBottom: distance < STICK_DISTANCE_PX, showJumpButton: distance > JUMP_BUTTON_DISTANCE_PX };
}

/**
 * A scroll event while the list is held at the bottom is not always the reader's: content that grew
 * between a scroll to the bottom and its event (an image arriving late), or the browser moving the
 * list to keep what is shown in place, reports a distance from the bottom although nobody scrolled
 * up. Only a move up lets go of the bottom; otherwise the list goes back down.
 */
export function scrollStateAfterEvent(metrics: ScrollMetrics, previousScrollTop: number, sticking: boolean) {
  const state = scrollState(metrics);
  const readerMovedUp = metrics.scrollTop < previousScrollTop;
  if (sticking && !readerMovedUp && !state.stickToBottom) {
    return { stickToBottom: true, showJumpButton: false, backToBottom: true };
  }
  return { ...state, backToBottom: false };
}
