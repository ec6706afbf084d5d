import type { Db } from '../db/database.js';
import { serverUnits } from './store.js';

/** Units needed for levels 1 to 6, and the custom-emoji slots each level gives. */
export const LEVEL_THRESHOLDS = [2, 7, 14, 22, 32, 45] as const;
const EMOJI_SLOTS = [0, 2, 4, 8, 10, 12, 14] as const;

export const BANNER_LEVEL = 1;
export const CHANNEL_COVER_LEVEL = 2;
export const ANIMATED_ICON_LEVEL = 3;
export const TAG_LEVEL = 4;
export const TAG_ICON_LEVEL = 5;

export function levelForUnits(units: number): number {
  return LEVEL_THRESHOLDS.filter((threshold) => units >= threshold).length;
}

export const emojiSlotsForLevel = (level: number): number => EMOJI_SLOTS[level] ?? 0;

export function unitsToNextLevel(units: number): number | null {
  const next = LEVEL_THRESHOLDS.find((threshold) => units < threshold);
  return next === undefined ? null : next - units;
}

export const serverLevel = (db: Db, serverId: string): number => levelForUnits(serverUnits(db, serverId));
