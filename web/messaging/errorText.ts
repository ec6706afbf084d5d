/** The failure's own message when it has one, else the action's fixed Russian fallback. */
export function errorText(error: unknown, fallback: string): string {
  if (error instanceof Error && error.message.trim() !== '') return error.message;
  return fallback;
}

export class SignedOutError extends Error {
  constructor() {
    super('Сессия истекла — войдите заново');
  }
}
