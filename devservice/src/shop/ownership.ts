import type { Db } from '../db/database.js';
import { nowIso } from '../http/ids.js';
import { hasLumeo, userById } from '../users/store.js';

export type ShopItemType = 'sticker_pack' | 'cosmetic';

export interface Priced {
  price_rub: number;
  lumeo_only: boolean;
}

export function purchased(db: Db, userId: string, itemType: ShopItemType, itemId: string): boolean {
  return (
    db
      .prepare('SELECT 1 FROM owned_items WHERE user_id = ? AND item_type = ? AND item_id = ?')
      .get(userId, itemType, itemId) !== undefined
  );
}

/** Free items belong to everyone, subscription items to subscribers, the rest to buyers. */
export function owns(db: Db, userId: string, itemType: ShopItemType, item: Priced & { id: string }): boolean {
  if (item.lumeo_only) {
    const user = userById(db, userId);
    return user !== undefined && hasLumeo(user);
  }
  return item.price_rub === 0 || purchased(db, userId, itemType, item.id);
}

export function grantItem(db: Db, userId: string, itemType: ShopItemType, itemId: string): void {
  db.prepare(
    'INSERT OR IGNORE INTO owned_items (user_id, item_type, item_id, acquired_at) VALUES (?, ?, ?, ?)',
  ).run(userId, itemType, itemId, nowIso());
}
