import { useLayoutEffect, useState, type RefObject } from 'react';

/** How many of the grids, taken in order, start within the visible part of the scrolling area. */
export function gridsInSight(grids: readonly (HTMLElement | null)[], area: Element): number {
  const bottom = area.getBoundingClientRect().bottom;
  const firstHidden = grids.findIndex((grid) => !grid || grid.getBoundingClientRect().top > bottom);
  return firstHidden === -1 ? grids.length : firstHidden;
}

/** Runs `run` in a task after the next frame has been drawn; answers how to call it off. */
function afterNextFrame(run: () => void): () => void {
  let timer: ReturnType<typeof setTimeout> | undefined;
  const frame = requestAnimationFrame(() => {
    timer = setTimeout(run, 0);
  });
  return () => {
    cancelAnimationFrame(frame);
    clearTimeout(timer);
  };
}

/**
 * How many of `grids` to fill. The ones in sight in their scrolling area (the closest ancestor
 * matching `areaSelector`) are filled before the first frame is drawn, the others in the task after
 * it: opening then lays out a screenful instead of every button, and the rest is in place before the
 * user can scroll to it.
 */
export function useGridsFilledAfterFirstSight(
  grids: RefObject<(HTMLElement | null)[]>,
  areaSelector: string,
): number {
  const [filled, setFilled] = useState(0);
  useLayoutEffect(() => {
    const all = grids.current.length;
    // The area's own ref is not set yet while its children's layout effects run, hence the lookup.
    const area = grids.current[0]?.closest(areaSelector);
    const inSight = area ? gridsInSight(grids.current, area) : all;
    setFilled(inSight);
    return inSight < all ? afterNextFrame(() => setFilled(all)) : undefined;
  }, [grids, areaSelector]);
  return filled;
}
