import { clientBootstrap } from '../api/ApiClient';
import type { Announcement, ClientBootstrap } from '../api/records';
import { settings } from '../settings';
import { useSoundOverrides } from './clientSounds';
import { useShellStore } from './shellStore';

function isAnnouncement(value: unknown): value is Announcement {
  if (typeof value !== 'object' || value === null) return false;
  const { id, title, body, severity } = value as Record<string, unknown>;
  return [id, title, body, severity].every((field) => typeof field === 'string');
}

/** Asks once at start for announcements, feature flags and sounds; a failure leaves the defaults. */
export async function runClientBootstrap(
  fetchBootstrap: () => Promise<ClientBootstrap> = clientBootstrap,
): Promise<void> {
  let answer: ClientBootstrap;
  try {
    answer = await fetchBootstrap();
  } catch {
    return;
  }
  const announcements = Array.isArray(answer.announcements)
    ? answer.announcements.filter(isAnnouncement)
    : [];
  useShellStore.getState().setAnnouncements(announcements);
  settings.clientFeatureFlags.write(answer.feature_flags ?? null);
  useSoundOverrides.setState({ overrides: Array.isArray(answer.sounds) ? answer.sounds : [] });
}
