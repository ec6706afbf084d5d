import { clientBootstrap } from '../../core/api';
import type { Announcement, ClientBootstrap, SoundOverride } from '../../core/api';
import { settings } from '../../core/settings';
import { applySoundOverrides } from '../../core/notifications';
import { useShellStore } from '../../core/shell';

function isAnnouncement(value: unknown): value is Announcement {
  if (typeof value !== 'object' || value === null) return false;
  const { id, title, body, severity } = value as Record<string, unknown>;
  return [id, title, body, severity].every((field) => typeof field === 'string');
}

function isSoundOverride(value: unknown): value is SoundOverride {
  if (typeof value !== 'object' || value === null) return false;
  const { event, url } = value as Record<string, unknown>;
  return typeof event === 'string' && typeof url === 'string';
}

function listOf<T>(value: unknown, isItem: (item: unknown) => item is T): T[] {
  return Array.isArray(value) ? value.filter(isItem) : [];
}

/** Asks once at start for announcements, feature flags and sounds; a failure leaves the defaults. */
export async function runClientBootstrap(
  fetchBootstrap: () => Promise<ClientBootstrap> = clientBootstrap,
): Promise<void> {
  let answer: ClientBootstrap | null | undefined;
  try {
    answer = await fetchBootstrap();
  } catch {
    return;
  }
  // An answer that is no object at all carries nothing to take; it counts as a failed bootstrap.
  if (typeof answer !== 'object' || answer === null) return;
  useShellStore.getState().setAnnouncements(listOf(answer.announcements, isAnnouncement));
  settings.clientFeatureFlags.write(answer.feature_flags ?? null);
  applySoundOverrides(listOf(answer.sounds, isSoundOverride));
}
