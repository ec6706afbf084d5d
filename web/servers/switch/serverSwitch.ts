import { listChannels, listMembers, listRoles, serverMemberProfile } from '../../core/api/ApiClient';
import { registerLoad, type LoadContext } from '../../core/loads/loadSchedule';
import { showError } from '../../core/shell/errorBanner';
import { useClientStore } from '../../core/store/ClientStore';
import { errorText } from '../errorText';
import { useServerStore } from '../serverStore';
import { chooseActiveChannel } from './activeChoice';

const SWITCH_FAILED = 'Не удалось загрузить сервер';

/**
 * Loads the server's channels, members and roles together and replaces all three only when every
 * one arrived; on a failure the previous lists stay. Answers for a server or token that is no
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
    context.ifCurrent(() => showError(errorText(error, SWITCH_FAILED)));
  }
}

/** Plugs the switch into the load schedule; answers the remover. */
export function registerServerSwitch(): () => void {
  return registerLoad('server', switchServer);
}
