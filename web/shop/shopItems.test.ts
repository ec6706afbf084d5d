import { describe, expect, it } from 'vitest';
import type { Cosmetic, StickerPack } from '../core/api/records';
import {
  cardAction,
  matchesFilters,
  priceTag,
  shopItems,
  type ShopFilters,
  type ShopItem,
} from './shopItems';

function pack(changes: Partial<StickerPack> = {}): StickerPack {
  return {
    id: 'p1',
    name: 'Котики',
    description: 'Коты',
    price_rub: 99,
    owned: false,
    lumeo_only: false,
    featured: false,
    stickers: [],
    ...changes,
  };
}

function cosmetic(changes: Partial<Cosmetic> = {}): Cosmetic {
  return {
    id: 'c1',
    kind: 'avatar',
    name: 'Закат',
    image_url: 'http://service.test/a.svg',
    price_rub: 49,
    owned: false,
    lumeo_only: false,
    featured: false,
    ...changes,
  };
}

const item = (changes: Partial<ShopItem> = {}): ShopItem => ({ ...shopItems([pack()], [])[0]!, ...changes });

describe('shop items', () => {
  it('lists packs before cosmetics, with four sticker images and the kind as category', () => {
    const stickers = [1, 2, 3, 4, 5].map((n) => ({ id: `s${n}`, name: `s${n}`, image_url: `/s${n}.svg` }));
    const items = shopItems(
      [pack({ id: 'p1', stickers }), pack({ id: 'p2' })],
      [cosmetic({ id: 'c1', kind: 'banner' })],
    );
    expect(items.map((entry) => [entry.itemType, entry.id, entry.category])).toEqual([
      ['sticker_pack', 'p1', 'sticker_pack'],
      ['sticker_pack', 'p2', 'sticker_pack'],
      ['cosmetic', 'c1', 'banner'],
    ]);
    expect(items[0]!.images).toEqual(['/s1.svg', '/s2.svg', '/s3.svg', '/s4.svg']);
    expect(items[2]).toMatchObject({ images: ['http://service.test/a.svg'], description: '' });
  });
});

describe('card price and action', () => {
  it.each([
    ['free pack', { price: 0 }, 'Бесплатно', { kind: 'owned', text: 'Бесплатно' }],
    ['free pack already owned', { price: 0, owned: true }, 'Бесплатно', { kind: 'owned', text: 'Бесплатно' }],
    ['paid item owned', { price: 149, owned: true }, '149 ₽', { kind: 'owned', text: 'Куплено' }],
    ['paid item not owned', { price: 149 }, '149 ₽', { kind: 'buy', text: '149 ₽' }],
    [
      'subscription item owned',
      { price: 0, lumeoOnly: true, owned: true },
      'В подписке',
      { kind: 'inSubscription' },
    ],
    [
      'subscription item not owned',
      { price: 0, lumeoOnly: true },
      'В подписке',
      { kind: 'subscriptionLock' },
    ],
    [
      'subscription item with a price',
      { price: 300, lumeoOnly: true },
      'В подписке',
      { kind: 'subscriptionLock' },
    ],
  ] as const)('%s', (_name, changes, price, action) => {
    const entry = item(changes);
    expect(priceTag(entry).text).toBe(price);
    expect(cardAction(entry)).toEqual(action);
  });
});

describe('filters', () => {
  const catalogue = shopItems(
    [pack({ id: 'free', name: 'Приветики', price_rub: 0 }), pack({ id: 'paid', name: 'Котики' })],
    [
      cosmetic({ id: 'lumeo-priced', name: 'Аврора', price_rub: 300, lumeo_only: true }),
      cosmetic({ id: 'lumeo-free', name: 'Неон', kind: 'frame', price_rub: 0, lumeo_only: true }),
      cosmetic({ id: 'banner', name: 'Горы', kind: 'banner', price_rub: 199 }),
    ],
  );
  const matching = (filters: Partial<ShopFilters>) =>
    catalogue
      .filter((entry) => matchesFilters(entry, { category: 'all', price: 'all', search: '', ...filters }))
      .map((entry) => entry.id);

  it.each([
    [{}, ['free', 'paid', 'lumeo-priced', 'lumeo-free', 'banner']],
    [{ price: 'free' }, ['free']],
    [{ price: 'paid' }, ['paid', 'banner']],
    [{ price: 'lumeo' }, ['lumeo-priced', 'lumeo-free']],
    [{ category: 'sticker_pack' }, ['free', 'paid']],
    [{ category: 'frame', price: 'lumeo' }, ['lumeo-free']],
    [{ category: 'tag_icon' }, []],
    [{ search: '  КОТ ' }, ['paid']],
    [{ search: 'о', price: 'paid' }, ['paid', 'banner']],
    [{ search: '   ' }, ['free', 'paid', 'lumeo-priced', 'lumeo-free', 'banner']],
  ] as const)('%j', (filters, ids) => {
    expect(matching(filters)).toEqual(ids);
  });

  it('shows a kind the client does not know only under every category', () => {
    const [unknown] = shopItems([], [cosmetic({ kind: 'sticker_frame' as Cosmetic['kind'] })]);
    expect(matchesFilters(unknown!, { category: 'all', price: 'all', search: '' })).toBe(true);
    expect(matchesFilters(unknown!, { category: 'avatar', price: 'all', search: '' })).toBe(false);
  });
});
