import type { Cosmetic, StickerPack } from '../core/api';

export const SHOP_CATEGORIES = [
  { id: 'sticker_pack', label: 'Стикеры' },
  { id: 'avatar', label: 'Аватарки' },
  { id: 'frame', label: 'Рамки аватара' },
  { id: 'banner', label: 'Баннеры' },
  { id: 'profile_background', label: 'Бейджики' },
  { id: 'profile_frame', label: 'Рамки профиля' },
  { id: 'tag_icon', label: 'Значки тега' },
  { id: 'server_icon', label: 'Иконки сервера' },
] as const;

export type ShopCategory = (typeof SHOP_CATEGORIES)[number]['id'];
/** The chosen category chip; "all" is the chip "Все". */
export type CategoryChoice = ShopCategory | 'all';

export const PRICE_FILTERS = [
  { id: 'all', label: 'Любая цена' },
  { id: 'free', label: 'Бесплатно' },
  { id: 'paid', label: 'Платно' },
  { id: 'lumeo', label: 'В подписке' },
] as const;

export type PriceFilter = (typeof PRICE_FILTERS)[number]['id'];

export interface ShopItem {
  id: string;
  itemType: 'sticker_pack' | 'cosmetic';
  /** A kind the client does not know yet is kept as it came, and shows only under "Все". */
  category: string;
  name: string;
  description: string;
  price: number;
  owned: boolean;
  lumeoOnly: boolean;
  featured: boolean;
  images: string[];
}

const PACK_PREVIEW_STICKERS = 4;

export function categoryLabel(category: string): string {
  return SHOP_CATEGORIES.find((entry) => entry.id === category)?.label ?? category;
}

/** Sticker packs first, then cosmetics, each in the service's order. */
export function shopItems(packs: readonly StickerPack[], cosmetics: readonly Cosmetic[]): ShopItem[] {
  const fromPacks = packs.map((pack): ShopItem => ({
    id: pack.id,
    itemType: 'sticker_pack',
    category: 'sticker_pack',
    name: pack.name,
    description: pack.description ?? '',
    price: pack.price_rub,
    owned: pack.owned,
    lumeoOnly: pack.lumeo_only,
    featured: pack.featured,
    images: (pack.stickers ?? []).slice(0, PACK_PREVIEW_STICKERS).map((sticker) => sticker.image_url),
  }));
  const fromCosmetics = cosmetics.map((cosmetic): ShopItem => ({
    id: cosmetic.id,
    itemType: 'cosmetic',
    category: cosmetic.kind,
    name: cosmetic.name,
    description: '',
    price: cosmetic.price_rub,
    owned: cosmetic.owned,
    lumeoOnly: cosmetic.lumeo_only,
    featured: cosmetic.featured,
    images: cosmetic.image_url ? [cosmetic.image_url] : [],
  }));
  return [...fromPacks, ...fromCosmetics];
}

export function shopItemKey(item: Pick<ShopItem, 'itemType' | 'id'>): string {
  return `${item.itemType}:${item.id}`;
}

export interface ShopFilters {
  category: CategoryChoice;
  price: PriceFilter;
  search: string;
}

function priceFilterHolds(item: ShopItem, filter: PriceFilter): boolean {
  switch (filter) {
    case 'all':
      return true;
    case 'free':
      return item.price === 0 && !item.lumeoOnly;
    case 'paid':
      return item.price > 0 && !item.lumeoOnly;
    case 'lumeo':
      return item.lumeoOnly;
  }
}

export function matchesFilters(item: ShopItem, filters: ShopFilters): boolean {
  if (filters.category !== 'all' && item.category !== filters.category) return false;
  if (!priceFilterHolds(item, filters.price)) return false;
  const search = filters.search.trim().toLowerCase();
  return search === '' || item.name.toLowerCase().includes(search);
}

export type PriceTag =
  | { kind: 'lumeo'; text: 'В подписке' }
  | { kind: 'free'; text: 'Бесплатно' }
  | { kind: 'paid'; text: string };

export function priceTag(item: ShopItem): PriceTag {
  if (item.lumeoOnly) return { kind: 'lumeo', text: 'В подписке' };
  if (item.price === 0) return { kind: 'free', text: 'Бесплатно' };
  return { kind: 'paid', text: rubles(item.price) };
}

export function rubles(amount: number): string {
  return `${amount} ₽`;
}

/** What a card offers: subscription items point to the subscription, the rest are bought once. */
export type CardAction =
  | { kind: 'inSubscription' }
  | { kind: 'subscriptionLock' }
  | { kind: 'owned'; text: 'Бесплатно' | 'Куплено' }
  | { kind: 'buy'; text: string };

export function cardAction(item: ShopItem): CardAction {
  if (item.lumeoOnly) return item.owned ? { kind: 'inSubscription' } : { kind: 'subscriptionLock' };
  if (item.price === 0) return { kind: 'owned', text: 'Бесплатно' };
  if (item.owned) return { kind: 'owned', text: 'Куплено' };
  return { kind: 'buy', text: rubles(item.price) };
}
