import { create } from 'zustand';
import { accountGuard } from '../core/account/accountReset';
import { siteAds } from '../core/api/ApiClient';
import type { SiteAd } from '../core/api/records';
import { hideHomeAds, homeAdDue, markHomeAdShown, readHomeAdMarks } from './homeAdThrottle';

export const useHomeAdStore = create<{ ad: SiteAd | null }>()(() => ({ ad: null }));

export function forgetHomeAd(): void {
  useHomeAdStore.setState({ ad: null });
}

/** Bumped on every entry into and exit from the home zone: an answer for an earlier visit is dropped. */
let visit = 0;

/**
 * Decides on entering the home zone whether to show an advertisement. Within the throttle nothing
 * is asked at all; a failed or empty answer shows nothing and does not count as shown.
 */
export async function enterHomeAd(now: () => number = Date.now): Promise<void> {
  const thisVisit = ++visit;
  const enteredAt = now();
  forgetHomeAd();
  if (!homeAdDue(enteredAt, readHomeAdMarks())) return;
  const sameAccount = accountGuard();
  let ads: SiteAd[];
  try {
    ads = await siteAds('client_home');
  } catch {
    return;
  }
  const first = ads[0];
  if (!first || thisVisit !== visit || !sameAccount()) return;
  markHomeAdShown(enteredAt);
  useHomeAdStore.setState({ ad: first });
}

export function leaveHomeAd(): void {
  visit += 1;
  forgetHomeAd();
}

export function closeHomeAd(now: () => number = Date.now): void {
  hideHomeAds(now());
  forgetHomeAd();
}
