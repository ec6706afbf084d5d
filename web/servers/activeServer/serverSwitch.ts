import { listChannels, listMembers, listRoles, serverMemberProfile } from '../../core/api';
import { registerLoad, type LoadContext } from '../../core/loads';
import { showError } from '../../core/notices';
import { useClientStore } from '../../core/store';
import { sameId } from '../../core/ids';
import { errorText } from '../../core/api';
import { clearServerLists, useServerStore } from '../serverStore';
import { chooseActiveChannel } from './activeChoice';

const SWITCH_FAILED = 'Не удалось загрузить сервер';

/**
 * Loads the server's channels, members and roles together and replaces all three only when every
 * one arrived. Answers for a server or token that is no
 * longer current are dropped, so one server's lists never show under another.
 */
export async function switchServer(context: LoadContext<'server'>): Promise<void> {
  const { token, serverId } = context;
  serverMemberProfile(token, serverId).catch(() => undefined);
  try {
    const [channels, members, roles] = await Promise.all([
      listChannels(token, serverId),
      listMembers(token, serverId),
      listRoles(token, serverId),
    ]);
    context.ifCurrent(() => {
      const client = useClientStore.getState();
      client.setChannels(channels);
      useServerStore.getState().setMembers(members);
      useServerStore.getState().setRoles(roles);
      useServerStore.getState().setLoadedServerId(serverId);
      client.setActiveChannelId(chooseActiveChannel(channels, client.activeChannelId));
    });
  } catch (error) {
    context.ifCurrent(() => {
      forgetAnotherServersLists(serverId);
      showError(errorText(error, SWITCH_FAILED));
    });
  }
}

/**
 * A failed switch keeps lists only when they are this server's own (a reload after a token
 * refresh); the previous server's channels, members, roles and its active channel's messages must
 * not stand under the newly active server.
 */
function forgetAnotherServersLists(serverId: string): void {
  if (sameId(useServerStore.getState().loadedServerId, serverId)) return;
  const client = useClientStore.getState();
  const activeChannel = client.channels.find((channel) => sameId(channel.id, client.activeChannelId));
  if (activeChannel && !sameId(activeChannel.server_id, serverId)) client.setActiveChannelId(null);
  client.setChannels([]);
  clearServerLists();
}

/** Plugs the switch into the load schedule; answers the remover. */
export function registerServerSwitch(): () => void {
  return registerLoad('server', switchServer);
}
