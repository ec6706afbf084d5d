import { settings } from '../core/settings';

/** How long a shown advertisement keeps the next one away, and how long closing one hides them. */
export const HOME_AD_INTERVAL_MS = 6 * 60 * 60 * 1000;

export interface HomeAdMarks {
  hiddenUntil: number;
  lastShownAt: number;
}

export function readHomeAdMarks(): HomeAdMarks {
  return { hiddenUntil: settings.adHomeHiddenUntil.read(), lastShownAt: settings.adHomeLastShownAt.read() };
}

/** Whether the home zone may ask for an advertisement at `now`. */
export function homeAdDue(now: number, marks: HomeAdMarks): boolean {
  return marks.hiddenUntil <= now && now - marks.lastShownAt >= HOME_AD_INTERVAL_MS;
}

export function markHomeAdShown(now: number): void {
  settings.adHomeLastShownAt.write(now);
}

export function hideHomeAds(now: number): void {
  settings.adHomeHiddenUntil.write(now + HOME_AD_INTERVAL_MS);
}
