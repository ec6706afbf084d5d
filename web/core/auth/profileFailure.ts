import { ApiError } from '../api';

// A profile load that fails because the service refuses the session ends the session quietly; any
// other failure stays on the loading screen so the user can retry. The service says "refused" in
// these words, or only with the bare status ("HTTP 403").
const AUTHORISATION_WORDS = /unauthorized|forbidden|\b40[13]\b/i;

export function isAuthorisationFailure(message: string): boolean {
  return AUTHORISATION_WORDS.test(message);
}

/** The service refused the session itself (401 or 403), rather than failing for another reason. */
export function isSessionRefusal(error: unknown, message: string): boolean {
  const status = error instanceof ApiError ? error.status : null;
  return status === 401 || status === 403 || isAuthorisationFailure(message);
}
