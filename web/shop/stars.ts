/** One twinkling star of a decorative sky; positions in per cent, size in pixels, times in seconds. */
export interface Star {
  left: number;
  top: number;
  size: number;
  delay: number;
  duration: number;
}

const between = (random: () => number, low: number, high: number) => low + random() * (high - low);

/** A fresh sky: every star is placed, sized and timed at random so no two openings look alike. */
export function makeStars(count: number, random: () => number = Math.random): Star[] {
  return Array.from({ length: count }, () => ({
    left: between(random, 0, 100),
    top: between(random, 0, 100),
    size: between(random, 1, 3),
    delay: between(random, 0, 4),
    duration: between(random, 2.5, 5.5),
  }));
}
