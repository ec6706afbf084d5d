// Turns stored text into typed values. Every function accepts any text (or null for a missing key)
// and answers its documented default instead of failing.

export type JsonObject = Record<string, unknown>;

export function parseJson(raw: string | null): unknown {
  if (raw === null) return undefined;
  try {
    return JSON.parse(raw) as unknown;
  } catch {
    return undefined;
  }
}

export function isJsonObject(value: unknown): value is JsonObject {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

export function parseJsonObject(raw: string | null): JsonObject {
  const value = parseJson(raw);
  return isJsonObject(value) ? value : {};
}

/** Keeps the entries whose value passes the check; built with fromEntries so "__proto__" stays a plain key. */
export function filterEntries<T>(
  object: JsonObject,
  keep: (value: unknown) => value is T,
): Record<string, T> {
  return Object.fromEntries(Object.entries(object).filter((entry): entry is [string, T] => keep(entry[1])));
}

export function parseChoice<T extends string>(raw: string | null, options: readonly T[], fallback: T): T {
  return options.find((option) => option === raw) ?? fallback;
}

function parseFiniteNumber(raw: string | null): number | undefined {
  if (raw === null || raw.trim() === '') return undefined;
  const value = Number(raw);
  return Number.isFinite(value) ? value : undefined;
}

/** Missing or non-numeric text gives the default; any other number is clamped to low…high. */
export function parseNumberInRange(raw: string | null, fallback: number, low: number, high: number): number {
  const value = parseFiniteNumber(raw);
  return value === undefined ? fallback : Math.min(high, Math.max(low, value));
}

/** Like parseNumberInRange, but a number outside low…high also gives the default. */
export function parseNumberWithin(raw: string | null, fallback: number, low: number, high: number): number {
  const value = parseFiniteNumber(raw);
  return value === undefined || value < low || value > high ? fallback : value;
}

export function parseNumberChoice<T extends number>(
  raw: string | null,
  options: readonly T[],
  fallback: T,
): T {
  const value = parseFiniteNumber(raw);
  return options.find((option) => option === value) ?? fallback;
}

export function isString(value: unknown): value is string {
  return typeof value === 'string';
}

export function isBoolean(value: unknown): value is boolean {
  return typeof value === 'boolean';
}

export function parseIdList(raw: string | null): string[] {
  const value = parseJson(raw);
  return Array.isArray(value) ? value.filter(isString) : [];
}

export const NOTIFICATION_MODES = ['all', 'mentions', 'none'] as const;
export type NotificationMode = (typeof NOTIFICATION_MODES)[number];

function isNotificationMode(value: unknown): value is NotificationMode {
  return NOTIFICATION_MODES.some((mode) => mode === value);
}

export function parseModeMap(raw: string | null): Record<string, NotificationMode> {
  return filterEntries(parseJsonObject(raw), isNotificationMode);
}

/** Mute ends in milliseconds since 1970; 0 is a mute without end, ended mutes are left out. */
export function parseMuteEnds(raw: string | null, now: number): Record<string, number> {
  const isRunningMute = (value: unknown): value is number =>
    typeof value === 'number' && (value === 0 || value > now);
  return filterEntries(parseJsonObject(raw), isRunningMute);
}
