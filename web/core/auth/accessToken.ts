import { SESSION_EXPIRED_MESSAGE } from '../api/request';
import { useClientStore } from '../store/ClientStore';

/** A call that needs the session found none: it shows the same text as a refused token. */
export class SignedOutError extends Error {
  constructor() {
    super(SESSION_EXPIRED_MESSAGE);
    this.name = 'SignedOutError';
  }
}

export function currentAccessToken(): string | null {
  return useClientStore.getState().session?.accessToken || null;
}

export function requireAccessToken(): string {
  const token = currentAccessToken();
  if (!token) throw new SignedOutError();
  return token;
}
