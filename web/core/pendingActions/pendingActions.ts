import { create } from 'zustand';

// One click, one action: a control that posts runs its action through here under a key naming its
// target, so a second click (a double click, an Enter held down) while the request is pending does
// nothing, and the control reads the same key to show that it is busy.

const usePendingStore = create<{ keys: ReadonlySet<string> }>()(() => ({ keys: new Set<string>() }));

function mark(key: string, pending: boolean): void {
  const keys = new Set(usePendingStore.getState().keys);
  if (pending) keys.add(key);
  else keys.delete(key);
  usePendingStore.setState({ keys });
}

export function isPending(key: string): boolean {
  return usePendingStore.getState().keys.has(key);
}

/**
 * Runs `action` unless one for the same key is still pending; answers whether it ran. Its failure
 * reaches the caller as it is; the key is free again once it has ended either way.
 */
export async function actOnce(key: string, action: () => Promise<void>): Promise<boolean> {
  if (isPending(key)) return false;
  mark(key, true);
  try {
    await action();
  } finally {
    mark(key, false);
  }
  return true;
}

/** For controls: whether the action under `key` is pending, to show it busy. */
export function usePending(key: string): boolean {
  return usePendingStore((state) => state.keys.has(key));
}
