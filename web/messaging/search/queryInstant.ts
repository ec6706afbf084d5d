import type { SearchQuery } from './parseSearchQuery';

// The instants of "before:" and "after:". Only ISO dates and date-times count: the platform's own
// parser would also take "1" or "май" as some year, silently narrowing the results.

const DATE_ONLY = /^\d{4}-\d{2}-\d{2}$/;
const DATE_TIME = /^\d{4}-\d{2}-\d{2}t\d{2}:\d{2}/;

/** Milliseconds since the epoch, or null when the value is not a date; a date alone is midnight UTC. */
export function queryInstant(value: string): number | null {
  const lower = value.toLowerCase();
  let instant = Number.NaN;
  if (DATE_ONLY.test(lower)) instant = Date.parse(`${lower}T00:00:00Z`);
  else if (DATE_TIME.test(lower)) instant = Date.parse(lower.toUpperCase());
  return Number.isNaN(instant) ? null : instant;
}

/** Content holding a web address: http or https in any case, then something that is not a space. */
export function containsLink(content: string): boolean {
  return /https?:\/\/\S/i.test(content);
}

/** "before:" is strictly earlier, "after:" at or later; a value that is not a date imposes nothing. */
export function withinQueryDates(query: SearchQuery, createdAt: string): boolean {
  const created = Date.parse(createdAt);
  const before = query.before === undefined ? null : queryInstant(query.before);
  const after = query.after === undefined ? null : queryInstant(query.after);
  if (before !== null && !(created < before)) return false;
  return after === null || created >= after;
}
