import { useState } from 'react';
import { makeStars } from './stars';

/** Purely visual, so hidden from assistive technology; the sky is drawn once per mount. */
export function StarField({ count, className }: { count: number; className: string }) {
  const [stars] = useState(() => makeStars(count));
  return (
    <div className={className} aria-hidden="true">
      {stars.map((star, index) => (
        <span
          key={index}
          className="sky-star"
          style={{
            left: `${star.left}%`,
            top: `${star.top}%`,
            width: `${star.size}px`,
            height: `${star.size}px`,
            animationDelay: `${star.delay}s`,
            animationDuration: `${star.duration}s`,
          }}
        />
      ))}
    </div>
  );
}
