import { SESSION_EXPIRED_MESSAGE } from '../api/request';
import { useClientStore, type ClientState } from '../store/ClientStore';

/** A call that needs the session found none: it shows the same text as a refused token. */
export class SignedOutError extends Error {
  constructor() {
    super(SESSION_EXPIRED_MESSAGE);
    this.name = 'SignedOutError';
  }
}

/** The token of a given state, for code that follows the store's changes. */
export function accessTokenOf(state: ClientState): string | null {
  return state.session?.accessToken || null;
}

export function currentAccessToken(): string | null {
  return accessTokenOf(useClientStore.getState());
}

export function requireAccessToken(): string {
  const token = currentAccessToken();
  if (!token) throw new SignedOutError();
  return token;
}

/** For views whose loads start again with each new token. */
export function useAccessToken(): string | null {
  return useClientStore(accessTokenOf);
}
