import type { Sticker, StickerPack } from '../../core/api';

export const RECENT_TAB = 'recent';

/** A sticker with the pack it comes from, which decides whether it can be sent. */
export interface PackSticker {
  sticker: Sticker;
  pack: StickerPack;
}

/** The stored recent ids found among the loaded packs, in stored order; unknown ids are skipped. */
export function recentStickers(ids: readonly string[], packs: readonly StickerPack[]): PackSticker[] {
  const byId = new Map<string, PackSticker>();
  for (const pack of packs) {
    for (const sticker of pack.stickers) if (!byId.has(sticker.id)) byId.set(sticker.id, { sticker, pack });
  }
  return ids.flatMap((id) => byId.get(id) ?? []);
}

/** The tab keys in order: the recent tab when there are recent stickers, then one per pack. */
export function stickerTabs(hasRecent: boolean, packs: readonly StickerPack[]): string[] {
  return [...(hasRecent ? [RECENT_TAB] : []), ...packs.map((pack) => pack.id)];
}

/** The tab to show: the chosen one while it exists, else the first. */
export function shownTab(chosen: string | null, tabs: readonly string[]): string | null {
  return chosen !== null && tabs.includes(chosen) ? chosen : (tabs[0] ?? null);
}

export const isPaidUnowned = (pack: StickerPack): boolean => pack.price_rub > 0 && !pack.owned;

/** The pack's tab picture: its cover, else its first sticker, else none (an icon stands in). */
export function packTabImage(pack: StickerPack): string | null {
  return pack.cover_url || pack.stickers[0]?.image_url || null;
}

const PARENTHESES: Record<string, string> = { '(': '%28', ')': '%29' };

/** Sticker content every client shows as an image. A bracket in the name, or a parenthesis or
 * white space in the address, would end the markup early. */
export function stickerContent(sticker: Sticker): string {
  const name = sticker.name.replace(/[[\]]/g, '');
  const url = sticker.image_url.replace(
    /[\s()]/g,
    (character) => PARENTHESES[character] ?? encodeURIComponent(character),
  );
  return `![${name}](${url})`;
}
