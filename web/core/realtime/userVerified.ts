// A "user.verified" frame changes the badge wherever a feature shows that user; features that keep
// their own copies of users (the member list) listen here instead of core reaching into them.

type VerifiedListener = (userId: string, verified: boolean) => void;

const listeners = new Set<VerifiedListener>();

/** Answers the remover. */
export function onUserVerified(listener: VerifiedListener): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}

export function announceUserVerified(userId: string, verified: boolean): void {
  for (const listener of listeners) listener(userId, verified);
}
