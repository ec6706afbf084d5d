// Everything kept for the signed-in account registers here once, so every path that ends a session
// empties all of it and nothing of one account reaches the next. Each reset also starts a new
// account generation: work begun before it (a send, a load, a dialog's save) checks its guard when
// it answers and drops the answer, because the account it was for is gone.

import { createRequestLine, type AnswerGuard } from '../lateAnswers';

type AccountReset = () => void;

const resets = new Map<string, AccountReset>();
// The account's work is one line that only a reset ends.
const accountLine = createRequestLine();

/** Registers (or replaces) the reset of one piece of account state under a name tests can list. */
export function registerAccountReset(name: string, reset: AccountReset): void {
  resets.set(name, reset);
}

/** Empties every registered piece of account state and makes every earlier guard stale. */
export function resetAccount(): void {
  accountLine.retire();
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

/**
 * Answers a check that stays true until the next account reset. Take it before the call and test
 * it when the answer arrives: `const sameAccount = accountGuard(); ...; if (!sameAccount()) return;`
 */
export function accountGuard(): AnswerGuard {
  return accountLine.current();
}
