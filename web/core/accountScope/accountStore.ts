import { create, type StateCreator, type StoreApi, type UseBoundStore } from 'zustand';
import { registerAccountReset } from './accountReset';

// State that belongs to the signed-in account says so where it is created: the store registers
// itself with the one account reset, which puts it back as it was created. State that needs more
// than that on a reset (a dialog's pending work, a room to leave) registers its own reset beside it.

/** A store the account reset puts back to its initial state; `name` is how the reset lists it. */
export function createAccountStore<T>(
  name: string,
  initializer: StateCreator<T, [], []>,
): UseBoundStore<StoreApi<T>> {
  const store = create<T>()(initializer);
  registerAccountReset(name, () => store.setState(store.getInitialState(), true));
  return store;
}
