// The user profile dialog that every clickable user name opens.
import { userProfile } from '../../core/api/ApiClient';
import { accountGuard } from '../../core/account/accountReset';
import { useOpenProfileStore } from '../../core/realtime/stores/openProfile';
import { showError } from '../../core/shell/errorBanner';
import { errorText } from '../errorText';

export const PROFILE_FAILED = 'Не удалось открыть профиль';

let openSequence = 0;

/** Loads the user's profile and shows it; only the last of several quick clicks is shown. */
export async function openProfile(userId: string): Promise<void> {
  const sequence = ++openSequence;
  const sameAccount = accountGuard();
  const isLatest = () => sequence === openSequence && sameAccount();
  try {
    const profile = await userProfile(userId);
    if (isLatest()) useOpenProfileStore.getState().setProfile(profile);
  } catch (error) {
    if (isLatest()) showError(errorText(error, PROFILE_FAILED));
  }
}

export function closeProfile(): void {
  openSequence += 1;
  useOpenProfileStore.getState().setProfile(null);
}
