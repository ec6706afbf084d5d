/** The seed catalogue: a few free, paid and subscription-only items of every kind. */

export interface SeedSticker {
  id: string;
  name: string;
}

export interface SeedPack {
  id: string;
  name: string;
  description: string;
  price_rub: number;
  lumeo_only: boolean;
  featured: boolean;
  hue: number;
  stickers: SeedSticker[];
}

export const COSMETIC_KINDS = [
  'avatar',
  'frame',
  'banner',
  'profile_background',
  'profile_frame',
  'tag_icon',
  'server_icon',
] as const;
export type CosmeticKind = (typeof COSMETIC_KINDS)[number];

export interface SeedCosmetic {
  id: string;
  kind: CosmeticKind;
  name: string;
  price_rub: number;
  lumeo_only: boolean;
  featured: boolean;
  hue: number;
}

const stickers = (packId: string, names: string[]): SeedSticker[] =>
  names.map((name, index) => ({ id: `${packId}-${index + 1}`, name }));

export const STICKER_PACKS: SeedPack[] = [
  {
    id: 'pack-hello',
    name: 'Приветики',
    description: 'Базовый набор на каждый день',
    price_rub: 0,
    lumeo_only: false,
    featured: true,
    hue: 200,
    stickers: stickers('pack-hello', ['привет', 'пока', 'спасибо', 'ок']),
  },
  {
    id: 'pack-cats',
    name: 'Котики',
    description: 'Коты на все случаи жизни',
    price_rub: 99,
    lumeo_only: false,
    featured: true,
    hue: 30,
    stickers: stickers('pack-cats', ['мяу', 'мур', 'фыр', 'сон', 'еда']),
  },
  {
    id: 'pack-space',
    name: 'Космос',
    description: 'Ракеты и планеты для подписчиков',
    price_rub: 0,
    lumeo_only: true,
    featured: false,
    hue: 270,
    stickers: stickers('pack-space', ['ракета', 'луна', 'звезда']),
  },
];

const cosmetic = (
  kind: CosmeticKind,
  index: number,
  name: string,
  price: number,
  lumeoOnly: boolean,
  hue: number,
): SeedCosmetic => ({
  id: `${kind.replace('_', '-')}-${index}`,
  kind,
  name,
  price_rub: price,
  lumeo_only: lumeoOnly,
  featured: index === 1,
  hue,
});

export const COSMETICS: SeedCosmetic[] = [
  cosmetic('avatar', 1, 'Закат', 0, false, 20),
  cosmetic('avatar', 2, 'Океан', 49, false, 190),
  cosmetic('avatar', 3, 'Аврора', 0, true, 140),
  cosmetic('frame', 1, 'Золотая рамка', 149, false, 45),
  cosmetic('frame', 2, 'Неоновая рамка', 0, true, 300),
  cosmetic('banner', 1, 'Горы', 0, false, 210),
  cosmetic('banner', 2, 'Город ночью', 199, false, 250),
  cosmetic('profile_background', 1, 'Туман', 79, false, 180),
  cosmetic('profile_background', 2, 'Северное сияние', 0, true, 120),
  cosmetic('profile_frame', 1, 'Лёгкая рамка профиля', 0, false, 0),
  cosmetic('profile_frame', 2, 'Премиальная рамка профиля', 249, false, 330),
  cosmetic('tag_icon', 1, 'Звезда у тега', 59, false, 50),
  cosmetic('tag_icon', 2, 'Молния у тега', 0, true, 60),
  cosmetic('server_icon', 1, 'Щит', 0, false, 220),
  cosmetic('server_icon', 2, 'Корона', 129, false, 40),
];

export interface SeedAd {
  format: string;
  image: string | null;
  title: string;
  body: string;
  cta_label: string | null;
}

export const SITE_ADS: Record<string, SeedAd[]> = {
  client_home: [
    {
      format: 'card',
      image: 'ad-home',
      title: 'Lumeo-подписка',
      body: 'Файлы до 100 МБ, трансляции 1080p и эксклюзивные стикеры.',
      cta_label: 'Подробнее',
    },
  ],
  shop_main: [
    {
      format: 'banner',
      image: 'ad-shop',
      title: 'Новые котики уже в магазине',
      body: 'Набор «Котики» — пять стикеров на все случаи жизни.',
      cta_label: null,
    },
  ],
};

export const LUMEO_PRICE_RUB = 250;
export const FUEL_PRICE_RUB = 150;
export const LUMEO_DAYS = 30;
