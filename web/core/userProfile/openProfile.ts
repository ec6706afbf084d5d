// Opens the user profile dialog; every clickable user name and avatar, in any feature, calls it.
import { accountGuard } from '../accountScope';
import { userProfile } from '../api';
import { errorText } from '../api';
import { useOpenProfileStore } from './userProfileStore';
import { showError } from '../notices';
import { allHold, createRequestLine } from '../lateAnswers';

export const PROFILE_FAILED = 'Не удалось открыть профиль';

const openings = createRequestLine();

/** Loads the user's profile and shows it; only the last of several quick clicks is shown. */
export async function openProfile(userId: string): Promise<void> {
  const isLatest = allHold(openings.next(), accountGuard());
  try {
    const profile = await userProfile(userId);
    if (isLatest()) useOpenProfileStore.getState().setProfile(profile);
  } catch (error) {
    if (isLatest()) showError(errorText(error, PROFILE_FAILED));
  }
}

export function closeProfile(): void {
  openings.retire();
  useOpenProfileStore.getState().setProfile(null);
}
