// Everything kept for the signed-in account registers here once, when its module loads, so every
// path that ends a session empties all of it and nothing of one account reaches the next.

type AccountReset = () => void;

const resets = new Map<string, AccountReset>();

/** Registers (or replaces) the reset of one piece of account state under a name tests can list. */
export function registerAccountReset(name: string, reset: AccountReset): void {
  resets.set(name, reset);
}

/** Empties every registered piece of account state. */
export function resetAccount(): void {
  for (const reset of resets.values()) reset();
}

export function registeredAccountResets(): readonly string[] {
  return [...resets.keys()];
}
