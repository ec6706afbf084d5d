import type { Db } from '../db/database.js';
import { badRequest, conflict, forbidden, notFound } from '../http/errors.js';
import { isoAfter, nowIso } from '../http/ids.js';
import { body, ID, oneOf, saying } from '../http/schemas.js';
import { COSMETICS, FUEL_PRICE_RUB, LUMEO_DAYS, LUMEO_PRICE_RUB, STICKER_PACKS } from '../shop/catalogue.js';
import { grantItem, owns, type ShopItemType } from '../shop/ownership.js';

export type PaymentItemType = ShopItemType | 'lumeo' | 'fuel';

export interface PaymentFields {
  item_type: PaymentItemType;
  item_id?: string;
}

export const PAYMENT = body(
  {
    item_type: saying(
      'Неизвестный тип товара',
      oneOf(['sticker_pack', 'cosmetic', 'lumeo', 'fuel'] satisfies PaymentItemType[]),
    ),
    item_id: ID,
  },
  ['item_type'],
);

export interface PaymentItem {
  itemType: PaymentItemType;
  itemId: string | null;
  title: string;
  amountRub: number;
}

function shopItem(db: Db, userId: string, itemType: ShopItemType, itemId: string): PaymentItem {
  const item =
    itemType === 'sticker_pack'
      ? STICKER_PACKS.find((pack) => pack.id === itemId)
      : COSMETICS.find((cosmetic) => cosmetic.id === itemId);
  if (item === undefined) throw notFound('Товар не найден');
  if (item.lumeo_only) throw forbidden('Этот товар доступен только с подпиской Lumeo');
  if (item.price_rub === 0) throw badRequest('Этот товар бесплатный');
  if (owns(db, userId, itemType, item)) throw conflict('Этот товар уже куплен');
  return { itemType, itemId, title: item.name, amountRub: item.price_rub };
}

/** What a payment request is for, checked against the catalogue and what the user already has. */
export function paymentItem(db: Db, userId: string, body: PaymentFields): PaymentItem {
  const itemType = body.item_type;
  if (itemType === 'lumeo')
    return { itemType, itemId: null, title: 'Lumeo-подписка на 30 дней', amountRub: LUMEO_PRICE_RUB };
  if (itemType === 'fuel')
    return { itemType, itemId: null, title: 'Единица топлива', amountRub: FUEL_PRICE_RUB };
  if (body.item_id === undefined) throw badRequest('Укажите товар');
  return shopItem(db, userId, itemType, body.item_id);
}

function extendLumeo(db: Db, userId: string): void {
  const row = db.prepare('SELECT lumeo_until FROM users WHERE id = ?').get(userId) as {
    lumeo_until: string | null;
  };
  const now = Date.now();
  const from =
    row.lumeo_until !== null && Date.parse(row.lumeo_until) > now ? Date.parse(row.lumeo_until) : now;
  db.prepare('UPDATE users SET lumeo_until = ? WHERE id = ?').run(
    isoAfter(LUMEO_DAYS * 24 * 60 * 60 * 1000, from),
    userId,
  );
}

/** Grants what a confirmed payment bought. */
export function grantPayment(db: Db, userId: string, itemType: PaymentItemType, itemId: string | null): void {
  if (itemType === 'lumeo') return extendLumeo(db, userId);
  if (itemType === 'fuel') {
    db.prepare(
      `INSERT INTO fuel_purchases (user_id, units) VALUES (?, 1)
       ON CONFLICT (user_id) DO UPDATE SET units = units + 1`,
    ).run(userId);
    return;
  }
  grantItem(db, userId, itemType, itemId!);
}

export interface PaymentRow {
  id: string;
  user_id: string;
  item_type: PaymentItemType;
  item_id: string | null;
  title: string;
  amount_rub: number;
  status: 'pending' | 'succeeded';
}

/** Confirms a pending payment once; a second confirmation grants nothing more. */
export function confirmPayment(db: Db, paymentId: string): PaymentRow | undefined {
  return db.transaction(() => {
    const payment = db.prepare('SELECT * FROM payments WHERE id = ?').get(paymentId) as
      PaymentRow | undefined;
    if (payment === undefined || payment.status !== 'pending') return payment;
    db.prepare("UPDATE payments SET status = 'succeeded', confirmed_at = ? WHERE id = ?").run(
      nowIso(),
      payment.id,
    );
    grantPayment(db, payment.user_id, payment.item_type, payment.item_id);
    return { ...payment, status: 'succeeded' as const };
  })();
}
