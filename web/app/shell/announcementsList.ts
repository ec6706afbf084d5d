import type { Announcement } from '../../core/api';

export function visibleAnnouncements(
  all: readonly Announcement[],
  dismissed: readonly string[],
): Announcement[] {
  const hidden = new Set(dismissed);
  return all.filter((announcement) => !hidden.has(announcement.id));
}
