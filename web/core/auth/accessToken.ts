import { SESSION_EXPIRED_MESSAGE } from '../api';
import { unchanged, type AnswerGuard } from '../lateAnswers';
import { useClientStore, type ClientState } from '../store';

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

/** Holds while the session keeps the token (by default the one it has now): an answer to a call made
 * with another token belongs to a session that has ended or been refreshed since. */
export function accessTokenGuard(token: string | null = currentAccessToken()): AnswerGuard {
  return unchanged(currentAccessToken, token);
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
