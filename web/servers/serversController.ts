import type { Server, ServerUpdate } from '../core/api';
import { createServer, deleteServer, updateServer } from '../core/api';
import { sameId } from '../core/ids';
import { useClientStore } from '../core/store';
import { clearServerLists } from './serverStore';
import { requireAccessToken } from '../core/auth';

// Operations on the user's server list that views and other features call.

/** Appends a created or joined server unless it is already listed. */
export function addServer(server: Server): void {
  const { servers, setServers } = useClientStore.getState();
  if (servers.some((existing) => sameId(existing.id, server.id))) return;
  setServers([...servers, server]);
}

export function openServer(serverId: string): void {
  const client = useClientStore.getState();
  client.setActiveServerId(serverId);
  client.setActiveZone('server');
}

/** Creating from the rail makes the server active but leaves the zone as it is. */
export async function createServerFromRail(name: string): Promise<void> {
  const server = await createServer(requireAccessToken(), name.trim());
  addServer(server);
  useClientStore.getState().setActiveServerId(server.id);
}

export async function saveServerProfile(serverId: string, changes: ServerUpdate): Promise<Server> {
  const saved = await updateServer(requireAccessToken(), serverId, changes);
  const { servers, setServers } = useClientStore.getState();
  setServers(servers.map((server) => (server.id === saved.id ? saved : server)));
  return saved;
}

export async function deleteServerAndLeave(serverId: string): Promise<void> {
  await deleteServer(requireAccessToken(), serverId);
  const client = useClientStore.getState();
  const remaining = client.servers.filter((server) => server.id !== serverId);
  client.setServers(remaining);
  client.setChannels([]);
  client.setMessages([]);
  clearServerLists();
  client.setActiveChannelId(null);
  client.setActiveServerId(remaining[0]?.id ?? null);
}
