import { COSMETICS, type CosmeticKind, STICKER_PACKS } from './catalogue.js';

const SIZES: Record<CosmeticKind | 'sticker' | 'ad', [number, number]> = {
  avatar: [128, 128],
  frame: [160, 160],
  banner: [600, 240],
  profile_background: [600, 120],
  profile_frame: [300, 400],
  tag_icon: [32, 32],
  server_icon: [128, 128],
  sticker: [160, 160],
  ad: [640, 200],
};

function gradient(hue: number): string {
  return `<defs><linearGradient id="g" x1="0" y1="0" x2="1" y2="1">
<stop offset="0" stop-color="hsl(${hue},80%,60%)"/><stop offset="1" stop-color="hsl(${(hue + 60) % 360},70%,40%)"/>
</linearGradient></defs>`;
}

function shape(kind: keyof typeof SIZES, width: number, height: number): string {
  const radius = Math.min(width, height) / 2;
  if (kind === 'frame' || kind === 'profile_frame') {
    const stroke = Math.max(6, radius / 8);
    return `<rect x="${stroke / 2}" y="${stroke / 2}" width="${width - stroke}" height="${height - stroke}" rx="${radius / 3}" fill="none" stroke="url(#g)" stroke-width="${stroke}"/>`;
  }
  if (kind === 'avatar' || kind === 'server_icon' || kind === 'tag_icon' || kind === 'sticker') {
    return `<circle cx="${width / 2}" cy="${height / 2}" r="${radius - 2}" fill="url(#g)"/>
<circle cx="${width * 0.38}" cy="${height * 0.42}" r="${radius / 9}" fill="#fff"/>
<circle cx="${width * 0.62}" cy="${height * 0.42}" r="${radius / 9}" fill="#fff"/>
<path d="M${width * 0.35} ${height * 0.62} Q${width / 2} ${height * 0.75} ${width * 0.65} ${height * 0.62}" stroke="#fff" stroke-width="${radius / 14}" fill="none" stroke-linecap="round"/>`;
  }
  return `<rect width="${width}" height="${height}" fill="url(#g)"/>
<circle cx="${width * 0.8}" cy="${height * 0.3}" r="${height / 4}" fill="#ffffff33"/>`;
}

/** A small generated picture; only names from the seed catalogue have one. */
export function catalogueImage(name: string): string | undefined {
  const cosmetic = COSMETICS.find((item) => item.id === name);
  const pack = STICKER_PACKS.find((item) => item.stickers.some((sticker) => sticker.id === name));
  const hueOf = () => {
    if (cosmetic !== undefined) return { kind: cosmetic.kind, hue: cosmetic.hue };
    if (pack !== undefined)
      return {
        kind: 'sticker' as const,
        hue: (pack.hue + pack.stickers.findIndex((s) => s.id === name) * 25) % 360,
      };
    if (name === 'ad-home' || name === 'ad-shop')
      return { kind: 'ad' as const, hue: name === 'ad-home' ? 280 : 30 };
    return undefined;
  };
  const found = hueOf();
  if (found === undefined) return undefined;
  const [width, height] = SIZES[found.kind];
  return `<svg xmlns="http://www.w3.org/2000/svg" width="${width}" height="${height}" viewBox="0 0 ${width} ${height}">
${gradient(found.hue)}${shape(found.kind, width, height)}</svg>`;
}

export const catalogueImagePath = (name: string): string => `/shop/images/${name}.svg`;
