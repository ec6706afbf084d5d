// Everything kept for the signed-in account registers here once, so every path that ends a session
// empties all of it and nothing of one account reaches the next. Each reset also starts a new
// account generation: work begun before it (a send, a load, a dialog's save) checks its guard when
// it answers and drops the answer, because the account it was for is gone.

type AccountReset = () => void;

const resets = new Map<string, AccountReset>();
let generation = 0;

/** Registers (or replaces) the reset of one piece of account state under a name tests can list. */
export function registerAccountReset(name: string, reset: AccountReset): void {
  resets.set(name, reset);
}

/** Empties every registered piece of account state and makes every earlier guard stale. */
export function resetAccount(): void {
  generation += 1;
  for (const [name, reset] of resets) {
    try {
      reset();
    } catch (error) {
      // One faulty reset must not leave the rest of the previous account behind.
      console.error(`[account] resetting ${name} failed`, error);
    }
  }
}

export function registeredAccountResets(): readonly string[] {
  return [...resets.keys()];
}

/** The account generation now; it changes on every reset. */
export function accountGeneration(): number {
  return generation;
}

/**
 * Answers a check that stays true until the next account reset. Take it before the call and test
 * it when the answer arrives: `const sameAccount = accountGuard(); ...; if (!sameAccount()) return;`
 */
export function accountGuard(): () => boolean {
  const started = generation;
  return () => generation === started;
}
