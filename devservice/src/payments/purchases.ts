import type { Db } from '../db/database.js';
import { ApiError, badRequest, conflict, forbidden, notFound } from '../http/errors.js';
import { isoAfter, randomToken } from '../http/ids.js';
import { body, ID, oneOf, saying } from '../http/schemas.js';
import { COSMETICS, FUEL_PRICE_RUB, LUMEO_DAYS, LUMEO_PRICE_RUB, STICKER_PACKS } from '../shop/catalogue.js';
import { owns } from '../shop/ownership.js';
import { grantItem, type ShopItemType } from '../shop/store.js';
import {
  addPurchasedFuelUnit,
  createPayment,
  endPayment,
  lumeoUntil,
  paymentById,
  type PaymentItemType,
  type PaymentRow,
  type PaymentStatus,
  pendingPayments,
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
  if (itemType === 'fuel') return addPurchasedFuelUnit(db, userId);
  grantItem(db, userId, itemType, itemId!);
}

/** How long a payment may wait for its confirmation. */
export const PAYMENT_LIFETIME_MS = 30 * 60 * 1000;
export const MAX_PENDING_PAYMENTS = 10;

/** A payment's status as it stands now: one left waiting past its lifetime has expired. */
export function currentStatus(payment: PaymentRow, now = Date.now()): PaymentStatus {
  const isStale = Date.parse(payment.created_at) + PAYMENT_LIFETIME_MS <= now;
  return payment.status === 'pending' && isStale ? 'expired' : payment.status;
}

/**
 * The payment a request for `item` gets: the one already waiting for that item (a second click pays
 * nothing twice), else a new one while the user has fewer than the allowed number waiting.
 */
export function startPayment(db: Db, userId: string, item: PaymentItem): string {
  return db.transaction(() => {
    const pending = pendingPayments(db, userId, isoAfter(-PAYMENT_LIFETIME_MS));
    const waiting = pending.find(
      (payment) => payment.item_type === item.itemType && payment.item_id === item.itemId,
    );
    if (waiting !== undefined) return waiting.id;
    if (pending.length >= MAX_PENDING_PAYMENTS) {
      throw new ApiError(
        429,
        `Не больше ${MAX_PENDING_PAYMENTS} неоплаченных платежей — оплатите или отмените прежние`,
      );
    }
    const id = randomToken(16);
    createPayment(db, id, userId, item);
    return id;
  })();
}

// A shop item bought meanwhile (through another payment) is not paid for again; the subscription and
// fuel are bought as often as wanted.
function alreadyOwned(db: Db, payment: PaymentRow): boolean {
  if (payment.item_type !== 'sticker_pack' && payment.item_type !== 'cosmetic') return false;
  const catalogue = payment.item_type === 'sticker_pack' ? STICKER_PACKS : COSMETICS;
  const item = catalogue.find((candidate) => candidate.id === payment.item_id);
  return item !== undefined && owns(db, payment.user_id, payment.item_type, item);
}

/**
 * Confirms a payment still waiting: it succeeds and grants, or is refused without taking the money
 * when the item is already owned. Any other payment stays as it is and grants nothing.
 */
export function confirmPayment(db: Db, paymentId: string): PaymentRow | undefined {
  return db.transaction(() =>
    settle(db, paymentId, (payment) => {
      const outcome = alreadyOwned(db, payment) ? 'refused' : 'succeeded';
      if (outcome === 'succeeded') grantPayment(db, payment.user_id, payment.item_type, payment.item_id);
      return outcome;
    }),
  )();
}

/** Cancels a payment still waiting; nothing is granted. */
export function cancelPayment(db: Db, paymentId: string): PaymentRow | undefined {
  return db.transaction(() => settle(db, paymentId, () => 'cancelled'))();
}

function settle(
  db: Db,
  paymentId: string,
  outcomeOf: (payment: PaymentRow) => Exclude<PaymentStatus, 'pending'>,
): PaymentRow | undefined {
  const payment = paymentById(db, paymentId);
  if (payment === undefined || payment.status !== 'pending') return payment;
  const outcome = currentStatus(payment) === 'expired' ? 'expired' : outcomeOf(payment);
  endPayment(db, payment.id, outcome);
  return { ...payment, status: outcome };
}
