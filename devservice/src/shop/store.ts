import type { Db } from '../db/database.js';
import { nowIso } from '../http/ids.js';

export type ShopItemType = 'sticker_pack' | 'cosmetic';

export function purchased(db: Db, userId: string, itemType: ShopItemType, itemId: string): boolean {
  return (
    db
      .prepare('SELECT 1 FROM owned_items WHERE user_id = ? AND item_type = ? AND item_id = ?')
      .get(userId, itemType, itemId) !== undefined
  );
}

export function grantItem(db: Db, userId: string, itemType: ShopItemType, itemId: string): void {
  db.prepare(
    'INSERT OR IGNORE INTO owned_items (user_id, item_type, item_id, acquired_at) VALUES (?, ?, ?, ?)',
  ).run(userId, itemType, itemId, nowIso());
}
