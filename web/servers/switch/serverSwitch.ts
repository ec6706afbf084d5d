import { listChannels, listMembers, listRoles, serverMemberProfile } from '../../core/api/ApiClient';
import { showError } from '../../core/shell/errorBanner';
import { useClientStore } from '../../core/store/ClientStore';
import { errorText } from '../errorText';
import { useServerStore } from '../serverStore';
import { chooseActiveChannel } from './activeChoice';

const SWITCH_FAILED = 'Не удалось загрузить сервер';

function stillCurrent(token: string, serverId: string): boolean {
  const { session, activeServerId } = useClientStore.getState();
  return session?.accessToken === token && activeServerId === serverId;
}

/**
 * Loads the server's channels, members and roles together and replaces all three only when every
 * one arrived. An answer for a server or token that is no longer current is dropped, so one
 * server's lists never show under another.
 */
export async function switchServer(token: string, serverId: string): Promise<void> {
  serverMemberProfile(token, serverId).catch(() => undefined);
  try {
    const [channels, members, roles] = await Promise.all([
      listChannels(token, serverId),
      listMembers(token, serverId),
      listRoles(token, serverId),
    ]);
    if (!stillCurrent(token, serverId)) return;
    const client = useClientStore.getState();
    client.setChannels(channels);
    useServerStore.getState().setMembers(members);
    useServerStore.getState().setRoles(roles);
    client.setActiveChannelId(chooseActiveChannel(channels, client.activeChannelId));
  } catch (error) {
    if (stillCurrent(token, serverId)) showError(errorText(error, SWITCH_FAILED));
  }
}

/** Runs the switch whenever the active server or the access token changes while both are present. */
export function startServerSwitchLoads(): () => void {
  let lastKey = '';
  const runIfChanged = () => {
    const { session, activeServerId } = useClientStore.getState();
    const token = session?.accessToken;
    const key = token && activeServerId ? `${token}\n${activeServerId}` : '';
    if (key === lastKey) return;
    lastKey = key;
    if (token && activeServerId) void switchServer(token, activeServerId);
  };
  runIfChanged();
  return useClientStore.subscribe(runIfChanged);
}
