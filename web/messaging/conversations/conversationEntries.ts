import type { DmMessage } from '../../core/api';
import { sameId } from '../../core/ids';

/** One author's messages closer together than this share the header of the first. */
export const COMPACT_WINDOW_MS = 420_000;

export type ConversationEntry =
  | { kind: 'day'; key: string; label: string }
  | { kind: 'message'; key: string; message: DmMessage; compact: boolean };

const longDate = new Intl.DateTimeFormat('ru-RU', { day: '2-digit', month: 'long', year: 'numeric' });

/** "05 марта 2026 г.": the profile's "С нами с" and the day separators read dates this way. */
export function formatLongDate(date: Date): string {
  return longDate.format(date);
}

function localDayKey(date: Date): string {
  return `${date.getFullYear()}-${date.getMonth()}-${date.getDate()}`;
}

function dayLabel(day: Date, now: Date): string {
  const yesterday = new Date(now.getFullYear(), now.getMonth(), now.getDate() - 1);
  if (localDayKey(day) === localDayKey(now)) return 'Сегодня';
  if (localDayKey(day) === localDayKey(yesterday)) return 'Вчера';
  return formatLongDate(day);
}

function isCompact(previous: DmMessage | undefined, message: DmMessage): boolean {
  if (!previous || !sameId(previous.author_id, message.author_id)) return false;
  const gap = Date.parse(message.created_at) - Date.parse(previous.created_at);
  return gap >= 0 && gap < COMPACT_WINDOW_MS;
}

/** The feed in order: a separator before each local calendar day, then its messages, each compact
 * when it follows the same author's message of that day within seven minutes. */
export function conversationEntries(messages: readonly DmMessage[], now: Date): ConversationEntry[] {
  const entries: ConversationEntry[] = [];
  let currentDay: string | null = null;
  let previous: DmMessage | undefined;
  for (const message of messages) {
    const created = new Date(message.created_at);
    const day = localDayKey(created);
    if (day !== currentDay) {
      currentDay = day;
      previous = undefined;
      entries.push({ kind: 'day', key: `day-${day}`, label: dayLabel(created, now) });
    }
    entries.push({ kind: 'message', key: message.id, message, compact: isCompact(previous, message) });
    previous = message;
  }
  return entries;
}
