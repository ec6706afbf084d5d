import { listMembers } from '../../core/api';
import type { Member, Message } from '../../core/api';
import { accessTokenOf, currentAccessToken } from '../../core/auth';
import { unchanged } from '../../core/lateAnswers';
import { sameId } from '../../core/ids';
import type { LoadContext } from '../../core/loads';
import { useClientStore } from '../../core/store';
import { useServerStore } from '../serverStore';

/**
 * Loads the active server's members again, as after the user changed their own profile. A failure
 * keeps the old list; an answer after another server became active is dropped.
 */
export async function reloadActiveMembers(context: LoadContext<'token'>): Promise<void> {
  const serverId = useClientStore.getState().activeServerId;
  if (!serverId) return;
  try {
    const members = await listMembers(context.token, serverId);
    context.ifCurrent(() => {
      if (sameId(useClientStore.getState().activeServerId, serverId))
        useServerStore.getState().setMembers(members);
    });
  } catch {
    // A background reload: the old list stays.
  }
}

/** At most one reload for unknown authors this often: a burst from newcomers costs one request. */
export const UNKNOWN_AUTHOR_RELOAD_MS = 10_000;

function hasUnknownAuthor(messages: readonly Message[], members: readonly Member[]): boolean {
  return messages.some(
    (message) => message.author_id && !members.some((member) => sameId(member.user_id, message.author_id)),
  );
}

/**
 * Someone who joined after the active server's members were loaded writes under no name and cannot
 * be moderated until the list holds them: a message from an author the list lacks reloads it, at
 * most once per UNKNOWN_AUTHOR_RELOAD_MS. Answers the stopper.
 */
export function reloadMembersForUnknownAuthors(now: () => number = Date.now): () => void {
  let lastReload = -Infinity;
  return useClientStore.subscribe((state, previous) => {
    if (state.messages === previous.messages || !state.activeServerId) return;
    const { members, loadedServerId } = useServerStore.getState();
    if (!sameId(loadedServerId, state.activeServerId)) return;
    if (!hasUnknownAuthor(state.messages, members) || now() - lastReload < UNKNOWN_AUTHOR_RELOAD_MS) return;
    const token = accessTokenOf(state);
    if (!token) return;
    lastReload = now();
    const isCurrent = unchanged(currentAccessToken, token);
    const ifCurrent = (apply: () => void) => isCurrent() && (apply(), true);
    void reloadActiveMembers({ token, isCurrent, ifCurrent });
  });
}
