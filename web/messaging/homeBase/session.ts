import { accessTokenGuard, currentAccessToken } from '../../core/auth';

// The home zone's calls carry the access token of the moment they start; an answer that arrives
// after sign-out or a token change belongs to a session that is gone and is dropped.

/** Runs the call with the current token and applies its answer while that token is still current;
 * answers whether it applied. Failures reach the caller. */
export async function callWithToken<T>(
  call: (token: string) => Promise<T>,
  apply: (answer: T) => void,
): Promise<boolean> {
  const token = currentAccessToken();
  if (!token) return false;
  const sameSession = accessTokenGuard(token);
  const answer = await call(token);
  if (!sameSession()) return false;
  apply(answer);
  return true;
}
