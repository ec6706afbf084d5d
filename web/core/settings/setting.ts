import { readStored, writeStored } from './storage';

/** One persisted value: its key, the value a missing or unreadable entry reads as, and its text form. */
export interface Setting<T> {
  readonly key: string;
  readonly fallback: T;
  read(): T;
  /** Stores the value, or removes the key when the value's stored form is "none"; false when refused. */
  write(value: T): boolean;
  remove(): boolean;
}

export interface SettingRule<T> {
  fallback: T;
  parse(raw: string | null): T;
  /** The stored text, or null to remove the key. */
  format(value: T): string | null;
}

export function defineSetting<T>(key: string, rule: SettingRule<T>): Setting<T> {
  return {
    key,
    fallback: rule.fallback,
    read: () => rule.parse(readStored(key)),
    write: (value) => writeStored(key, rule.format(value)),
    remove: () => writeStored(key, null),
  };
}

export const asJson = (value: unknown): string => JSON.stringify(value);
export const asText = (value: string | number): string => String(value);
export const textOrNone = (value: string | null): string | null => (value ? value : null);
export const blankAsNone = (value: string): string | null => (value.trim() === '' ? null : value);
export const asOneZero = (flag: boolean): string => (flag ? '1' : '0');
export const asTrueFalse = (flag: boolean): string => (flag ? 'true' : 'false');
