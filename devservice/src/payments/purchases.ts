import type { Db } from '../db/database.js';
import { badRequest, conflict, forbidden, notFound } from '../http/errors.js';
import { isoAfter } from '../http/ids.js';
import { body, ID, oneOf, saying } from '../http/schemas.js';
import { COSMETICS, FUEL_PRICE_RUB, LUMEO_DAYS, LUMEO_PRICE_RUB, STICKER_PACKS } from '../shop/catalogue.js';
import { owns } from '../shop/ownership.js';
import { grantItem, type ShopItemType } from '../shop/store.js';
import {
  addPurchasedFuelUnit,
  lumeoUntil,
  markPaymentSucceeded,
  paymentById,
  type PaymentItemType,
  type PaymentRow,
  setLumeoUntil,
} from './store.js';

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
  const until = lumeoUntil(db, userId);
  const now = Date.now();
  const from = until !== null && Date.parse(until) > now ? Date.parse(until) : now;
  setLumeoUntil(db, userId, isoAfter(LUMEO_DAYS * 24 * 60 * 60 * 1000, from));
}

/** Grants what a confirmed payment bought. */
export function grantPayment(db: Db, userId: string, itemType: PaymentItemType, itemId: string | null): void {
  if (itemType === 'lumeo') return extendLumeo(db, userId);
  if (itemType === 'fuel') {
    addPurchasedFuelUnit(db, userId);
    return;
  }
  grantItem(db, userId, itemType, itemId!);
}

/** Confirms a pending payment once; a second confirmation grants nothing more. */
export function confirmPayment(db: Db, paymentId: string): PaymentRow | undefined {
  return db.transaction(() => {
    const payment = paymentById(db, paymentId);
    if (payment === undefined || payment.status !== 'pending') return payment;
    markPaymentSucceeded(db, payment.id);
    grantPayment(db, payment.user_id, payment.item_type, payment.item_id);
    return { ...payment, status: 'succeeded' as const };
  })();
}
