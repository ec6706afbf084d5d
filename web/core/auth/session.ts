// The application's one session controller and security controller, bound to `ApiClient`, the
// shared store and the shell. The application root calls `startSessionKeeping` once it mounts,
// before it starts the load schedule, so the first profile load sees the restored session.

import { resetAccount } from '../accountScope';
import * as api from '../api';
import { currentAccessToken } from './accessToken';
import { registerLoad } from '../loads';
import { showError } from '../notices';
import { useShellStore } from '../shell';
import { useClientStore } from '../store';
import { createSecurityController } from './securityController';
import { useSecurityStore } from './securityStore';
import { createSessionController } from './sessionController';

export const sessionController = createSessionController({
  api,
  store: useClientStore,
  view: {
    showError,
    setProfileLoading: (loading) => useShellStore.getState().setProfileLoading(loading),
    setProfileLoadError: (text) => useShellStore.getState().setProfileLoadError(text),
  },
  setTokenRefresher: api.setTokenRefresher,
  resetAccount,
});

export const securityController = createSecurityController({
  api,
  store: useClientStore,
  security: useSecurityStore,
  showError,
});

/** Refreshes now and every 45 minutes and loads the profile for every new token; answers the stopper. */
export function startSessionKeeping(): () => void {
  const removeProfileLoad = registerLoad('token', ({ token }) => sessionController.loadProfile(token));
  const stopRefreshing = sessionController.keepSessionFresh();
  return () => {
    stopRefreshing();
    removeProfileLoad();
  };
}

/** The loading screen's "Повторить": the profile load again with the current access token. */
export function retryProfileLoad(): Promise<void> {
  const token = currentAccessToken();
  return token ? sessionController.loadProfile(token) : Promise.resolve();
}

export function signOut(): Promise<void> {
  return sessionController.signOut();
}
