import type { Message } from '../../core/api';

const DATE_FIELD = /^(\d{4})-(\d{2})-(\d{2})$/;

/** The local midnight of a date field's value ("2026-07-01"), or null when it holds no date. */
export function localMidnight(value: string): number | null {
  const parts = DATE_FIELD.exec(value);
  if (!parts) return null;
  const midnight = new Date(Number(parts[1]), Number(parts[2]) - 1, Number(parts[3])).getTime();
  return Number.isNaN(midnight) ? null : midnight;
}

/** The first loaded message written at or after the day began; null when the day is past them all. */
export function firstMessageOfDay(messages: readonly Message[], value: string): Message | null {
  const midnight = localMidnight(value);
  if (midnight === null) return null;
  return messages.find((message) => Date.parse(message.created_at) >= midnight) ?? null;
}
