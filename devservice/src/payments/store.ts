import type { Db } from '../db/database.js';
import { nowIso } from '../http/ids.js';
import type { ShopItemType } from '../shop/store.js';

export type PaymentItemType = ShopItemType | 'lumeo' | 'fuel';

export interface PaymentRow {
  id: string;
  user_id: string;
  item_type: PaymentItemType;
  item_id: string | null;
  title: string;
  amount_rub: number;
  status: PaymentStatus;
  created_at: string;
}

export type PaymentStatus = 'pending' | 'succeeded' | 'cancelled' | 'expired' | 'refused';

export function paymentById(db: Db, paymentId: string): PaymentRow | undefined {
  return db.prepare('SELECT * FROM payments WHERE id = ?').get(paymentId) as PaymentRow | undefined;
}

export function createPayment(
  db: Db,
  id: string,
  userId: string,
  item: { itemType: PaymentItemType; itemId: string | null; title: string; amountRub: number },
): void {
  db.prepare(
    `INSERT INTO payments (id, user_id, item_type, item_id, title, amount_rub, status, created_at)
     VALUES (?, ?, ?, ?, ?, ?, 'pending', ?)`,
  ).run(id, userId, item.itemType, item.itemId, item.title, item.amountRub, nowIso());
}

/** The user's payments still waiting, created at or after `since`, oldest first. */
export function pendingPayments(db: Db, userId: string, since: string): PaymentRow[] {
  return db
    .prepare(
      `SELECT * FROM payments WHERE user_id = ? AND status = 'pending' AND created_at >= ?
       ORDER BY created_at, rowid`,
    )
    .all(userId, since) as PaymentRow[];
}

/** Ends a waiting payment; answers whether it was still waiting. */
export function endPayment(db: Db, id: string, status: Exclude<PaymentStatus, 'pending'>): boolean {
  const ended = db
    .prepare(
      `UPDATE payments SET status = ?, confirmed_at = CASE WHEN ? = 'succeeded' THEN ? END
       WHERE id = ? AND status = 'pending'`,
    )
    .run(status, status, nowIso(), id);
  return ended.changes === 1;
}

export function lumeoUntil(db: Db, userId: string): string | null {
  const row = db.prepare('SELECT lumeo_until FROM users WHERE id = ?').get(userId) as {
    lumeo_until: string | null;
  };
  return row.lumeo_until;
}

export function setLumeoUntil(db: Db, userId: string, until: string): void {
  db.prepare('UPDATE users SET lumeo_until = ? WHERE id = ?').run(until, userId);
}

export function addPurchasedFuelUnit(db: Db, userId: string): void {
  db.prepare(
    `INSERT INTO fuel_purchases (user_id, units) VALUES (?, 1)
     ON CONFLICT (user_id) DO UPDATE SET units = units + 1`,
  ).run(userId);
}
