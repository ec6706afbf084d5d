import { readStored } from './storage';
import { parseIdList, parseModeMap, parseMuteEnds, parseNumberInRange, type NotificationMode } from './parse';

// The four readers shared by every feature that owns a key.

export function readNumber(key: string, fallback: number, low: number, high: number): number {
  return parseNumberInRange(readStored(key), fallback, low, high);
}

export function readIdList(key: string): string[] {
  return parseIdList(readStored(key));
}

export function readModeMap(key: string): Record<string, NotificationMode> {
  return parseModeMap(readStored(key));
}

export function readMuteEnds(key: string, now: number = Date.now()): Record<string, number> {
  return parseMuteEnds(readStored(key), now);
}
