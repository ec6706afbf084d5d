import type { AdPlacement, Cosmetic, PaymentItemType, PaymentLink, SiteAd, StickerPack } from '../records';
import { apiPath, request, withApiOrigin } from '../request';

export function stickerPacks(token: string): Promise<StickerPack[]> {
  return request('/stickers/packs', { token });
}

/**
 * Image paths of the shop are made absolute so the webview can load them from any page origin; an
 * item without an image keeps its empty value.
 */
export async function cosmetics(token: string): Promise<Cosmetic[]> {
  const items = await request<Cosmetic[]>('/cosmetics', { token });
  return items.map((item) =>
    typeof item.image_url === 'string' ? { ...item, image_url: withApiOrigin(item.image_url) } : item,
  );
}

export async function applyCosmetic(token: string, cosmeticId: string): Promise<void> {
  await request(apiPath`/cosmetics/${cosmeticId}/apply`, { method: 'POST', token });
}

/** `itemId` is sent only for sticker packs and cosmetics. */
export function createPayment(
  token: string,
  itemType: PaymentItemType,
  itemId?: string,
): Promise<PaymentLink> {
  const needsItem = itemType === 'sticker_pack' || itemType === 'cosmetic';
  const body = needsItem ? { item_type: itemType, item_id: itemId } : { item_type: itemType };
  return request('/payments', { method: 'POST', token, body });
}

export function siteAds(placement: AdPlacement): Promise<SiteAd[]> {
  return request(apiPath`/site/ads?placement=${placement}`);
}
