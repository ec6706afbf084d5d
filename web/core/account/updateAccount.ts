import * as api from '../api';
import type { UserUpdate } from '../api';
import { accessTokenGuard, requireAccessToken } from '../auth';
import { allHold, type AnswerGuard } from '../lateAnswers';
import type { LoadContext } from '../loads';
import { useClientStore } from '../store';
import { accountGuard } from '../accountScope';

// Changing the signed-in user's own record. Features that keep copies of users (the active
// server's member list, the friends lists) listen here and load theirs again, so the new name or
// images show everywhere without core reaching into them.

type AccountUpdatedListener = (context: LoadContext<'token'>) => void;

const listeners = new Set<AccountUpdatedListener>();

/** Answers the remover. */
export function onAccountUpdated(listener: AccountUpdatedListener): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}

/**
 * Sends the changes; the answered user replaces the stored one. Failures reach the caller, whose
 * form shows them. An answer for an account that has since signed out changes nothing.
 */
export async function updateAccount(changes: UserUpdate): Promise<void> {
  const token = requireAccessToken();
  const sameAccount = accountGuard();
  const user = await api.updateMe(token, changes);
  if (!sameAccount()) return;
  useClientStore.getState().setUser(user);
  const context = tokenContext(token, sameAccount);
  for (const listener of listeners) listener(context);
}

/** Reloads after an update apply only while the same account holds the same token. */
function tokenContext(token: string, sameAccount: AnswerGuard): LoadContext<'token'> {
  const isCurrent = allHold(sameAccount, accessTokenGuard(token));
  return {
    token,
    isCurrent,
    ifCurrent: (apply) => {
      if (!isCurrent()) return false;
      apply();
      return true;
    },
  };
}

/** Wears a server's tag (null takes it off) and reads the user again; a failure shows nothing. */
export async function wearServerTag(serverId: string | null): Promise<void> {
  const sameAccount = accountGuard();
  try {
    const token = requireAccessToken();
    await api.wearServerTag(token, serverId);
    const user = await api.me(token);
    if (sameAccount()) useClientStore.getState().setUser(user);
  } catch (error) {
    console.warn('[profile] wearing the server tag failed', error);
  }
}
