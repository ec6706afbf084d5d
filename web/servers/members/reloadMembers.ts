import { listMembers } from '../../core/api';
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
