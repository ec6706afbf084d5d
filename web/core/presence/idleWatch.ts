import { setAutoIdle } from './presenceStore';

export const IDLE_CHECK_INTERVAL_MS = 30_000;
export const IDLE_AFTER_MS = 600_000;
const INPUT_EVENTS = ['mousemove', 'mousedown', 'keydown', 'wheel', 'touchstart'] as const;

/**
 * Turns the automatic idle on after ten minutes without input, checked every 30 s, and off at the
 * next input. The listeners are passive: they run on every mouse movement and must never hold up
 * scrolling.
 */
export function startIdleWatch(now: () => number = Date.now): () => void {
  let lastInput = now();
  const onInput = () => {
    lastInput = now();
    setAutoIdle(false);
  };
  for (const event of INPUT_EVENTS) window.addEventListener(event, onInput, { passive: true });
  const timer = setInterval(() => {
    if (now() - lastInput > IDLE_AFTER_MS) setAutoIdle(true);
  }, IDLE_CHECK_INTERVAL_MS);
  return () => {
    clearInterval(timer);
    for (const event of INPUT_EVENTS) window.removeEventListener(event, onInput);
  };
}
