// Local times for message rows, two digits per field.

const pad = (value: number): string => String(value).padStart(2, '0');

function localDate(iso: string): Date | null {
  const date = new Date(iso);
  return Number.isNaN(date.getTime()) ? null : date;
}

export function hoursMinutes(iso: string): string {
  const date = localDate(iso);
  return date ? `${pad(date.getHours())}:${pad(date.getMinutes())}` : '';
}

export function hoursMinutesSeconds(iso: string): string {
  const date = localDate(iso);
  return date ? `${pad(date.getHours())}:${pad(date.getMinutes())}:${pad(date.getSeconds())}` : '';
}

/** "15.03, 09:05" for join cards. */
export function dayMonthTime(iso: string): string {
  const date = localDate(iso);
  return date ? `${pad(date.getDate())}.${pad(date.getMonth() + 1)}, ${hoursMinutes(iso)}` : '';
}

/** A full local timestamp for tooltips. */
export function fullTime(iso: string): string {
  const date = localDate(iso);
  return date ? date.toLocaleString('ru-RU') : '';
}
