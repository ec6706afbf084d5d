/** The text a failed call shows: the error's own message (already meant for the user), else `fallback`. */
export function errorText(error: unknown, fallback: string): string {
  return error instanceof Error && error.message !== '' ? error.message : fallback;
}

/** Development answers carry optional codes; anything but a non-empty text counts as none. */
export function optionalText(value: unknown): string | null {
  return typeof value === 'string' && value !== '' ? value : null;
}
