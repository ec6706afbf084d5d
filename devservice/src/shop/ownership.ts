import type { Db } from '../db/database.js';
import { hasLumeo, userById } from '../users/store.js';
import { purchased, type ShopItemType } from './store.js';

export interface Priced {
  price_rub: number;
  lumeo_only: boolean;
}

/** Free items belong to everyone, subscription items to subscribers, the rest to buyers. */
export function owns(db: Db, userId: string, itemType: ShopItemType, item: Priced & { id: string }): boolean {
  if (item.lumeo_only) {
    const user = userById(db, userId);
    return user !== undefined && hasLumeo(user);
  }
  return item.price_rub === 0 || purchased(db, userId, itemType, item.id);
}
