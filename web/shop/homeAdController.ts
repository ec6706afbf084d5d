import { create } from 'zustand';
import { accountGuard } from '../core/accountScope';
import { siteAds } from '../core/api';
import { allHold, createRequestLine } from '../core/lateAnswers';
import type { SiteAd } from '../core/api';
import { hideHomeAds, homeAdDue, markHomeAdShown, readHomeAdMarks } from './homeAdThrottle';
import { registerAccountReset } from '../core/accountScope';

export const useHomeAdStore = create<{ ad: SiteAd | null }>()(() => ({ ad: null }));

export function forgetHomeAd(): void {
  useHomeAdStore.setState({ ad: null });
}

/** Every entry into and exit from the home zone moves the line on: an answer for an earlier visit is dropped. */
const visits = createRequestLine();

/**
 * Decides on entering the home zone whether to show an advertisement. Within the throttle nothing
 * is asked at all; a failed or empty answer shows nothing and does not count as shown.
 */
export async function enterHomeAd(now: () => number = Date.now): Promise<void> {
  const thisVisit = visits.next();
  const enteredAt = now();
  forgetHomeAd();
  if (!homeAdDue(enteredAt, readHomeAdMarks())) return;
  const stillHere = allHold(thisVisit, accountGuard());
  let ads: SiteAd[];
  try {
    ads = await siteAds('client_home');
  } catch {
    return;
  }
  const first = ads[0];
  if (!first || !stillHere()) return;
  markHomeAdShown(enteredAt);
  useHomeAdStore.setState({ ad: first });
}

export function leaveHomeAd(): void {
  visits.retire();
  forgetHomeAd();
}

export function closeHomeAd(now: () => number = Date.now): void {
  hideHomeAds(now());
  forgetHomeAd();
}

registerAccountReset('homeAd', forgetHomeAd);
