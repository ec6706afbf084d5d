import type { Cosmetic, CosmeticKind } from '../api';

export const COSMETIC_KIND_ORDER: readonly CosmeticKind[] = [
  'avatar',
  'frame',
  'banner',
  'profile_background',
  'profile_frame',
  'tag_icon',
  'server_icon',
];

export const COSMETIC_KIND_TITLES: Readonly<Record<CosmeticKind, string>> = {
  avatar: 'Готовые аватарки',
  frame: 'Рамки аватара',
  banner: 'Готовые баннеры',
  profile_background: 'Бейджики',
  profile_frame: 'Рамки профиля',
  tag_icon: 'Значки тега',
  server_icon: 'Иконки сервера',
};

export interface GallerySection {
  kind: CosmeticKind;
  owned: Cosmetic[];
  /** How many of the kind the shop still sells to this user. */
  inShop: number;
}

/**
 * One section per asked kind that the catalogue has at all, in the fixed order, whatever order
 * the caller asked them in.
 */
export function gallerySections(
  catalogue: readonly Cosmetic[],
  kinds: readonly CosmeticKind[],
): GallerySection[] {
  return COSMETIC_KIND_ORDER.filter((kind) => kinds.includes(kind)).flatMap((kind) => {
    const ofKind = catalogue.filter((item) => item.kind === kind);
    if (ofKind.length === 0) return [];
    const owned = ofKind.filter((item) => item.owned);
    return [{ kind, owned, inShop: ofKind.length - owned.length }];
  });
}
