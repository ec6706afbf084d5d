import { createAccountStore } from '../core/accountScope';
import type { Cosmetic, SiteAd, StickerPack } from '../core/api';
import type { CategoryChoice, PriceFilter } from './shopItems';

export type ShopPage = 'featured' | 'all';

/** Everything the shop shows; it lives only while the shop is open. */
export interface ShopState {
  packs: StickerPack[];
  cosmetics: Cosmetic[];
  ad: SiteAd | null;
  page: ShopPage;
  category: CategoryChoice;
  price: PriceFilter;
  search: string;
  /** The key of the item whose payment is being created. */
  busyKey: string | null;
  purchaseError: string | null;
}

export const initialShopState: ShopState = {
  packs: [],
  cosmetics: [],
  ad: null,
  page: 'featured',
  category: 'all',
  price: 'all',
  search: '',
  busyKey: null,
  purchaseError: null,
};

export const useShopStore = createAccountStore<ShopState>('shop', () => initialShopState);
