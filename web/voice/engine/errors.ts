// How the engine and the root read a failure: its text for the banner, and whether it was the
// user's own doing.

const CANCELLED = /cancel|denied|Permission|NotAllowed|AbortError/i;

/**
 * Whether a capture failed because the user cancelled the chooser or refused access; such a
 * failure is the user's own choice and is not reported. Errors from the webview carry the reason
 * in their name (NotAllowedError, AbortError) as often as in their message, so both are read.
 */
export function isCancellation(error: unknown): boolean {
  if (error instanceof Error) return CANCELLED.test(error.message) || CANCELLED.test(error.name);
  return CANCELLED.test(String(error));
}

export function messageOf(error: unknown): string {
  return error instanceof Error ? error.message : String(error);
}
