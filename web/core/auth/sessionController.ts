// Keeps the signed-in session alive and usable: the single-flight token refresh (also behind
// `ApiClient`'s refresher slot), the profile load that follows every new access token, and signing
// out. State is read from the store at the moment each step runs, never from a captured copy.

import type { MentionCount, Server, TokenPair, User } from '../api';
import type { Session } from '../settings';
import type { ClientState } from '../store';
import { chooseActiveServer } from '../store';
import type { SessionApi } from './authApi';
import { errorText } from '../api';
import { allHold, createRequestLine, unchanged, type AnswerGuard } from '../lateAnswers';
import { ApiError, SESSION_EXPIRED_MESSAGE } from '../api';
import { isAuthorisationFailure, isSessionRefusal } from './profileFailure';

export const REFRESH_INTERVAL_MS = 2_700_000;
export const PROFILE_LOAD_FAILED = 'Не удалось загрузить профиль';

export interface SessionStore {
  getState(): ClientState;
}

/** The shell's pieces that the profile load drives: the loading screen and the error banner. */
export interface ProfileLoadView {
  showError(text: string | null): void;
  setProfileLoading(loading: boolean): void;
  setProfileLoadError(text: string | null): void;
}

export type TokenRefresher = () => Promise<string | null>;

export interface SessionControllerDeps {
  api: SessionApi;
  store: SessionStore;
  view: ProfileLoadView;
  /** `ApiClient`'s refresher slot; `null` empties it. */
  setTokenRefresher(refresher: TokenRefresher | null): void;
  /** The one account reset: empties every piece of state kept for the account that signed out. */
  resetAccount(): void;
}

export interface SessionController {
  refreshSession(): Promise<void>;
  loadProfile(accessToken: string): Promise<void>;
  signOut(): Promise<void>;
  /** Refreshes now and every 45 minutes and fills the refresher slot; answers the stopper. */
  keepSessionFresh(): () => void;
}

/** A token answer without both tokens fails without a message, so callers show their own fallback. */
export function sessionFromTokens(tokens: TokenPair): Session {
  const answer: Partial<TokenPair> = tokens ?? {};
  const { access_token: accessToken, refresh_token: refreshToken } = answer;
  if (typeof accessToken !== 'string' || accessToken === '' || typeof refreshToken !== 'string') {
    throw new Error('');
  }
  return { accessToken, refreshToken };
}

function isRefusal(error: unknown): boolean {
  return error instanceof ApiError && (error.status === 401 || error.status === 403);
}

export function createSessionController({
  api,
  store,
  view,
  setTokenRefresher,
  resetAccount,
}: SessionControllerDeps): SessionController {
  let refreshInFlight: Promise<void> | null = null;
  const profileLoads = createRequestLine();
  // Every end of a session retires this line. A profile answer that arrives after its session ended
  // belongs to a user who is gone (or to the one before the user now signed in) and is dropped; a
  // refresh keeps the session going, so answers for the token it replaced are still applied.
  const sessions = createRequestLine();
  // Set once a refused profile load has had its refresh; cleared by a loaded profile or a sign-out.
  let refreshedForRefusedLoad = false;

  async function refreshWith(refreshToken: string): Promise<void> {
    // A sign-out or a new sign-in while the call ran wins over its answer.
    const sameSession = unchanged(() => store.getState().session?.refreshToken, refreshToken);
    try {
      const tokens = await api.refresh(refreshToken);
      if (sameSession()) store.getState().setSession(sessionFromTokens(tokens));
    } catch (error) {
      // The session was ended elsewhere (another device, a password change): nothing can bring it
      // back, so the user is taken to the sign-in screen at once. Any other failure keeps the old
      // tokens for the next try.
      if (sameSession() && isRefusal(error)) endSessionWithNotice();
    }
  }

  function refreshSession(): Promise<void> {
    if (refreshInFlight !== null) return refreshInFlight;
    const refreshToken = store.getState().session?.refreshToken;
    if (!refreshToken) return Promise.resolve();
    const flight = refreshWith(refreshToken).finally(() => {
      refreshInFlight = null;
    });
    refreshInFlight = flight;
    return flight;
  }

  // A reload after a token refresh updates what the user sees in place: the zone, the active server
  // (while it is still listed) and everything on screen stay as they are.
  function applyProfile(user: User, servers: Server[], counts: MentionCount[], firstLoad: boolean): void {
    refreshedForRefusedLoad = false;
    const state = store.getState();
    state.setUser(user);
    state.setServers(servers);
    state.setMentionCounts(counts);
    state.setActiveServerId(chooseActiveServer(servers, state.activeServerId));
    if (firstLoad && servers.length > 0) state.setActiveZone('home');
  }

  // Every way a session ends goes through here, so none leaves the account's state behind.
  function endSessionLocally(): void {
    sessions.retire();
    refreshedForRefusedLoad = false;
    store.getState().setSession(null);
    resetAccount();
  }

  function endSessionWithNotice(): void {
    endSessionLocally();
    view.setProfileLoadError(null);
    view.showError(SESSION_EXPIRED_MESSAGE);
  }

  function signOutQuietly(): void {
    endSessionLocally();
    view.showError(null);
    view.setProfileLoadError(null);
  }

  async function handleProfileFailure(
    error: unknown,
    accessToken: string,
    latest: AnswerGuard,
  ): Promise<void> {
    const message = errorText(error, PROFILE_LOAD_FAILED);
    const refused = isSessionRefusal(error, message);
    const sameToken = unchanged(() => store.getState().session?.accessToken, accessToken);
    const tokenReplaced = () => !sameToken();
    // At most one refresh per refused load: the service refusing the token that refresh gave ends
    // the session rather than refreshing and reloading without end.
    if (refused && refreshedForRefusedLoad) return signOutQuietly();
    if (!latest()) {
      // A newer load (started by a new token) speaks for the session now.
      if (refused && tokenReplaced()) refreshedForRefusedLoad = true;
      return;
    }
    if (store.getState().session?.refreshToken) {
      await refreshSession();
      if (tokenReplaced()) {
        // The replaced token has started a load of its own.
        if (refused) refreshedForRefusedLoad = true;
        return;
      }
    }
    if (isAuthorisationFailure(message)) return signOutQuietly();
    view.showError(message);
    view.setProfileLoadError(message);
  }

  async function loadProfile(accessToken: string): Promise<void> {
    const latest = profileLoads.next();
    const sessionGoing = allHold(sessions.current(), () => store.getState().session !== null);
    // The loading screen stands in for the layout only while there is nothing to show yet.
    const firstLoad = store.getState().user === null;
    if (firstLoad) view.setProfileLoading(true);
    view.setProfileLoadError(null);
    try {
      const [user, servers, counts] = await Promise.all([
        api.me(accessToken),
        api.listServers(accessToken),
        api.mentionCounts(accessToken),
      ]);
      // Only the answer to the latest load counts; an older one may carry an older profile.
      if (sessionGoing() && latest()) applyProfile(user, servers, counts, firstLoad);
    } catch (error) {
      if (sessionGoing()) await handleProfileFailure(error, accessToken, latest);
    } finally {
      // A load begun with a newer token keeps the loading screen up until it ends itself.
      if (latest()) view.setProfileLoading(false);
    }
  }

  async function signOut(): Promise<void> {
    const refreshToken = store.getState().session?.refreshToken;
    if (refreshToken) await api.logout(refreshToken).catch(() => undefined);
    endSessionLocally();
  }

  function keepSessionFresh(): () => void {
    setTokenRefresher(async () => {
      await refreshSession();
      return store.getState().session?.accessToken ?? null;
    });
    void refreshSession();
    const timer = setInterval(() => void refreshSession(), REFRESH_INTERVAL_MS);
    return () => {
      clearInterval(timer);
      setTokenRefresher(null);
    };
  }

  return { refreshSession, loadProfile, signOut, keepSessionFresh };
}
