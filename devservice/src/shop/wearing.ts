// What a profile or a server may wear. A catalogue picture stands for an item, so it is worn only by
// those who own that item; frames and nameplates exist only in the catalogue, and a server's icons
// are either its own uploads or catalogue items, never pictures elsewhere that could change or track.
import type { PictureField } from '../context.js';
import type { Db } from '../db/database.js';
import { badRequest, forbidden } from '../http/errors.js';
import { checkImageUrl } from '../http/urls.js';
import { ownUpload } from '../uploads/lookup.js';
import { COSMETICS, type CosmeticKind, type SeedCosmetic } from './catalogue.js';
import { owns } from './ownership.js';

const CATALOGUE_PATH = /^\/shop\/images\/([a-z0-9-]+)\.svg$/;

type Source = 'catalogue' | 'upload' | 'any';

interface Slot {
  kind: CosmeticKind;
  /** Beside the catalogue: pictures of this service only, or any address. */
  source: Source;
}

export const WORN_SLOTS = {
  avatar_url: { kind: 'avatar', source: 'any' },
  banner_url: { kind: 'banner', source: 'any' },
  avatar_frame_url: { kind: 'frame', source: 'catalogue' },
  profile_background_url: { kind: 'profile_background', source: 'catalogue' },
  profile_frame_url: { kind: 'profile_frame', source: 'catalogue' },
  icon_url: { kind: 'server_icon', source: 'upload' },
  tag_icon_url: { kind: 'tag_icon', source: 'upload' },
} as const satisfies Record<string, Slot>;

export type WornSlot = keyof typeof WORN_SLOTS & PictureField;

/** The catalogue picture an address names, whatever host it was written with. */
function cataloguePicture(url: string): string | undefined {
  let parsed: URL;
  try {
    parsed = new URL(url, 'http://catalogue.invalid');
  } catch {
    return undefined;
  }
  if (parsed.search !== '' || parsed.hash !== '') return undefined;
  return CATALOGUE_PATH.exec(parsed.pathname)?.[1];
}

function requireOwnedItem(db: Db, userId: string, kind: CosmeticKind, picture: string): SeedCosmetic {
  const item = COSMETICS.find((candidate) => candidate.id === picture);
  if (item === undefined || item.kind !== kind) throw badRequest('Эта картинка из магазина сюда не подходит');
  if (!owns(db, userId, 'cosmetic', item)) throw forbidden('Сначала приобретите этот предмет');
  return item;
}

export interface Wearer {
  db: Db;
  userId: string;
  /** Scheme, host and port the request reached this service at: its uploads' addresses start so. */
  origin: string;
}

/**
 * The address `value` puts into `slot`, checked: empty, what the slot already holds (kept even once
 * the item is no longer owned, such as a subscription item after the subscription), an owned
 * catalogue item of the slot's kind, or otherwise what the slot's source allows.
 */
export function checkWornImage(
  wearer: Wearer,
  slot: WornSlot,
  value: string | null,
  current: string,
): string {
  const url = checkImageUrl(value, slot);
  if (url === '' || url === current) return url;
  const { kind, source }: Slot = WORN_SLOTS[slot];
  const picture = cataloguePicture(url);
  if (picture !== undefined) {
    requireOwnedItem(wearer.db, wearer.userId, kind, picture);
    return url;
  }
  if (source === 'catalogue') throw badRequest('Сюда подходят только картинки из магазина');
  if (source === 'upload' && ownUpload(wearer.db, url, wearer.origin) === undefined) {
    throw badRequest('Загрузите картинку через сервис или выберите её из магазина');
  }
  return url;
}
