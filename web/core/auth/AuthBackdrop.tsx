// The sign-in screen's moving backdrop: purely decorative, so assistive technology never sees it.
import { useEffect, useState } from 'react';
import { watchWindowAttention, windowAttended } from './windowAttention';

const STAR_COUNT = 6;

export function AuthBackdrop() {
  const [attended, setAttended] = useState(windowAttended);
  useEffect(() => watchWindowAttention(setAttended), []);
  return (
    <div className={attended ? 'auth-backdrop' : 'auth-backdrop is-paused'} aria-hidden="true">
      <span className="auth-ring auth-ring-outer" />
      <span className="auth-ring auth-ring-inner" />
      <span className="auth-orbit-dot" />
      {Array.from({ length: STAR_COUNT }, (_, index) => (
        <span key={index} className={`auth-star auth-star-${index + 1}`} />
      ))}
    </div>
  );
}
