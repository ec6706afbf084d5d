// Timestamp tokens "<t:seconds[:style]>" as the ru-RU reader sees them, in local time.

export type TimestampStyle = 'f' | 'F' | 'R' | 'd' | 'D' | 't' | 'T';

const fullFormat = new Intl.DateTimeFormat('ru-RU', {
  day: '2-digit',
  month: '2-digit',
  year: 'numeric',
  hour: '2-digit',
  minute: '2-digit',
});
const timeFormat = new Intl.DateTimeFormat('ru-RU', { hour: '2-digit', minute: '2-digit' });
const dateFormat = new Intl.DateTimeFormat('ru-RU', { dateStyle: 'short' });
const relativeFormat = new Intl.RelativeTimeFormat('ru', { numeric: 'auto' });

const relativeUnits: ReadonlyArray<[Intl.RelativeTimeFormatUnit, number]> = [
  ['year', 365 * 86400],
  ['month', 30 * 86400],
  ['day', 86400],
  ['hour', 3600],
  ['minute', 60],
  ['second', 1],
];

export function formatRelative(instantMs: number, nowMs: number): string {
  const seconds = Math.round((instantMs - nowMs) / 1000);
  const [unit, length] = relativeUnits.find(([, size]) => size <= Math.abs(seconds)) ?? ['second', 1];
  // Math.round sends halves towards positive infinity, which is the rounding the format asks for.
  return relativeFormat.format(Math.round(seconds / length), unit);
}

export function formatTimestamp(seconds: number, style: TimestampStyle | undefined, nowMs: number): string {
  const instant = new Date(seconds * 1000);
  switch (style) {
    case 't':
    case 'T':
      return timeFormat.format(instant);
    case 'd':
    case 'D':
      return dateFormat.format(instant);
    case 'R':
      return formatRelative(instant.getTime(), nowMs);
    default:
      return fullFormat.format(instant);
  }
}
