// The account-security actions of the settings: changing the password and managing the devices
// that are signed in. Tokens come from the store when an action runs.

import type { StoreApi } from 'zustand';
import type { SecurityApi } from './authApi';
import { errorText } from '../api';
import type { SecurityState } from './securityStore';
import type { SessionStore } from './sessionController';

export const SESSIONS_LOAD_FAILED = 'Не удалось загрузить сессии';
export const PASSWORD_CHANGE_FAILED = 'Не удалось сменить пароль';
export const PASSWORD_CHANGED = 'Пароль изменён';
export const MIN_NEW_PASSWORD_LENGTH = 8;

export interface SecurityControllerDeps {
  api: SecurityApi;
  store: SessionStore;
  security: Pick<StoreApi<SecurityState>, 'getState' | 'setState'>;
  showError(text: string | null): void;
}

export type PasswordChangeOutcome = { ok: true; text: string } | { ok: false; text: string };

export function canSubmitPasswordChange(current: string, next: string, saving: boolean): boolean {
  return !saving && current !== '' && next.length >= MIN_NEW_PASSWORD_LENGTH;
}

export function createSecurityController({ api, store, security, showError }: SecurityControllerDeps) {
  const accessToken = () => store.getState().session?.accessToken ?? null;
  const signedInUser = () => (store.getState().session ? (store.getState().user?.id ?? null) : undefined);

  async function reloadSessions(): Promise<void> {
    const token = accessToken();
    if (!token) return;
    const owner = signedInUser();
    security.setState({ loading: true });
    try {
      const sessions = await api.listSessions(token);
      // A list that comes back after its user signed out must not show up for the next one.
      if (signedInUser() === owner) security.setState({ sessions });
    } catch (error) {
      showError(errorText(error, SESSIONS_LOAD_FAILED));
    } finally {
      security.setState({ loading: false });
    }
  }

  // Revoke failures change nothing and say nothing: the list stays as the user last saw it.
  async function revokeOtherSessions(): Promise<void> {
    const session = store.getState().session;
    if (!session?.accessToken || !session.refreshToken) return;
    try {
      await api.revokeOtherSessions(session.accessToken, session.refreshToken);
    } catch {
      return;
    }
    await reloadSessions();
  }

  async function revokeSession(sessionId: string): Promise<void> {
    const token = accessToken();
    if (!token) return;
    try {
      await api.revokeSession(token, sessionId);
    } catch {
      return;
    }
    const sessions = security.getState().sessions.filter((session) => session.id !== sessionId);
    security.setState({ sessions });
  }

  async function changePassword(current: string, next: string): Promise<PasswordChangeOutcome> {
    const token = accessToken();
    try {
      if (!token) throw new Error(PASSWORD_CHANGE_FAILED);
      await api.changePassword(token, current, next);
      return { ok: true, text: PASSWORD_CHANGED };
    } catch (error) {
      return { ok: false, text: errorText(error, PASSWORD_CHANGE_FAILED) };
    }
  }

  return { reloadSessions, revokeOtherSessions, revokeSession, changePassword };
}

export type SecurityController = ReturnType<typeof createSecurityController>;
