// Device times as a Russian user reads them at a glance: day and month, then the time of day.
const SESSION_TIME = new Intl.DateTimeFormat('ru-RU', {
  day: '2-digit',
  month: '2-digit',
  hour: '2-digit',
  minute: '2-digit',
});

/** "14.12, 09:05" in the local time zone; text that is not a time is shown as it came. */
export function formatSessionTime(isoTime: string): string {
  const time = new Date(isoTime);
  return Number.isNaN(time.getTime()) ? isoTime : SESSION_TIME.format(time);
}
