import { setZone } from '../../core/shell';

// Where the side bar's shop entries lead. The subscription dialog belongs to the shop feature,
// which puts its opener here; until then the entry opens the shop.

export interface HomeLinks {
  openSubscription(): void;
  openShop(): void;
  openQuests(): void;
}

export const homeLinks: HomeLinks = {
  openSubscription: () => setZone('shop'),
  openShop: () => setZone('shop'),
  openQuests: () => setZone('quests'),
};

/** Replaces some of the links; answers the function that puts the previous ones back. */
export function setHomeLinks(links: Partial<HomeLinks>): () => void {
  const previous = { ...homeLinks };
  Object.assign(homeLinks, links);
  return () => Object.assign(homeLinks, previous);
}
