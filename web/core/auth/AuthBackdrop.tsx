// The sign-in screen's moving backdrop: purely decorative, so assistive technology never sees it.
import { useEffect, useState } from 'react';
import { watchWindowAttention, windowAttended } from './windowAttention';

const STAR_COUNT = 6;

/** The backdrop rests this long after the screen appears or the user last did something: each of
 * its frames repaints most of the window, too much for a screen left open with nobody using it. */
export const BACKDROP_REST_AFTER_MS = 10_000;
const INPUT_EVENTS = ['pointermove', 'pointerdown', 'keydown', 'wheel'] as const;

/** False once `restAfterMs` passed without input; true again at the next. */
function useRecentInput(restAfterMs: number): boolean {
  const [recent, setRecent] = useState(true);
  useEffect(() => {
    let timer = setTimeout(() => setRecent(false), restAfterMs);
    const wake = () => {
      clearTimeout(timer);
      setRecent(true);
      timer = setTimeout(() => setRecent(false), restAfterMs);
    };
    INPUT_EVENTS.forEach((type) => window.addEventListener(type, wake, { passive: true }));
    return () => {
      clearTimeout(timer);
      INPUT_EVENTS.forEach((type) => window.removeEventListener(type, wake));
    };
  }, [restAfterMs]);
  return recent;
}

export function AuthBackdrop() {
  const [attended, setAttended] = useState(windowAttended);
  useEffect(() => watchWindowAttention(setAttended), []);
  const moving = useRecentInput(BACKDROP_REST_AFTER_MS) && attended;
  return (
    <div className={moving ? 'auth-backdrop' : 'auth-backdrop is-paused'} aria-hidden="true">
      <span className="auth-ring auth-ring-outer" />
      <span className="auth-ring auth-ring-inner" />
      <span className="auth-orbit-dot" />
      {Array.from({ length: STAR_COUNT }, (_, index) => (
        <span key={index} className={`auth-star auth-star-${index + 1}`} />
      ))}
    </div>
  );
}
