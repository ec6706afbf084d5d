/**
 * The text a failed call shows: the failure's own message (the request function already words it
 * for the user), else the action's fixed Russian fallback. A message of only spaces counts as none.
 */
export function errorText(error: unknown, fallback: string): string {
  return error instanceof Error && error.message.trim() !== '' ? error.message : fallback;
}
