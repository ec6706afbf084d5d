import type { ServiceConfig } from '../config.js';
import type { Db } from '../db/database.js';
import { badRequest } from '../http/errors.js';
import {
  ANIMATED_ICON_LEVEL,
  emojiSlotsForLevel,
  levelForUnits,
  TAG_ICON_LEVEL,
  TAG_LEVEL,
  unitsToNextLevel,
} from '../servers/levels.js';
import { serverUnits } from '../servers/store.js';
import { hasLumeo, userById } from '../users/store.js';
import { addGivenUnits, purchasedUnits, unitsGivenByUser } from './store.js';

/** Extra units a subscriber may give on top of everyone's free ones. */
export const LUMEO_BONUS_UNITS = 2;

export function freeUnits(db: Db, config: ServiceConfig, userId: string): number {
  const user = userById(db, userId);
  const allowance = config.freeFuelUnits + (user !== undefined && hasLumeo(user) ? LUMEO_BONUS_UNITS : 0);
  return Math.max(0, allowance + purchasedUnits(db, userId) - unitsGivenByUser(db, userId));
}

export function fuelRecord(db: Db, config: ServiceConfig, serverId: string, userId: string) {
  const units = serverUnits(db, serverId);
  const level = levelForUnits(units);
  return {
    level,
    units,
    units_to_next_level: unitsToNextLevel(units),
    my_units: unitsGivenByUser(db, userId, serverId),
    my_free_units: freeUnits(db, config, userId),
    emoji_slots: emojiSlotsForLevel(level),
    animated_icon_unlocked: level >= ANIMATED_ICON_LEVEL,
    tag_unlocked: level >= TAG_LEVEL,
    tag_icon_unlocked: level >= TAG_ICON_LEVEL,
  };
}

/** Moves `delta` units between the user's free pool and the server (negative takes them back). */
export function moveFuel(
  db: Db,
  config: ServiceConfig,
  serverId: string,
  userId: string,
  delta: number,
): void {
  if (delta > 0 && delta > freeUnits(db, config, userId))
    throw badRequest('Недостаточно свободных единиц топлива');
  const given = unitsGivenByUser(db, userId, serverId);
  if (delta < 0 && -delta > given) throw badRequest('Вы не вкладывали столько единиц в этот сервер');
  addGivenUnits(db, serverId, userId, delta);
}
