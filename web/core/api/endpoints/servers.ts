import type { DiscoverEntry, Invite, Server, ServerEmoji, ServerFuel, ServerUpdate } from '../records';
import { apiPath, request } from '../request';

export function listServers(token: string): Promise<Server[]> {
  return request('/servers', { token });
}

export function createServer(token: string, name: string): Promise<Server> {
  return request('/servers', { method: 'POST', token, body: { name } });
}

export function updateServer(token: string, serverId: string, changes: ServerUpdate): Promise<Server> {
  return request(apiPath`/servers/${serverId}`, { method: 'PATCH', token, body: changes });
}

export async function deleteServer(token: string, serverId: string): Promise<void> {
  await request(apiPath`/servers/${serverId}`, { method: 'DELETE', token });
}

/** A query of only spaces lists the whole tab. */
export function discoverServers(token: string, tab: string, query = ''): Promise<DiscoverEntry[]> {
  const search = query.trim() === '' ? '' : apiPath`&q=${query}`;
  return request(apiPath`/servers/discover?tab=${tab}` + search, { token });
}

export function joinDiscoverableServer(token: string, serverId: string): Promise<Server> {
  return request(apiPath`/servers/${serverId}/join`, { method: 'POST', token });
}

export function createInvite(token: string, serverId: string): Promise<Invite> {
  return request(apiPath`/servers/${serverId}/invites`, { method: 'POST', token, body: {} });
}

export function joinInvite(token: string, code: string): Promise<Server> {
  return request(apiPath`/invites/${code}/join`, { method: 'POST', token });
}

/** Asked on every server switch; the answer is not used. */
export async function serverMemberProfile(token: string, serverId: string): Promise<void> {
  await request(apiPath`/servers/${serverId}/members/@me`, { token });
}

export async function updateServerMemberProfile(
  token: string,
  serverId: string,
  changes: Record<string, unknown>,
): Promise<void> {
  await request(apiPath`/servers/${serverId}/members/@me`, { method: 'PATCH', token, body: changes });
}

export function listServerEmojis(token: string, serverId: string): Promise<ServerEmoji[]> {
  return request(apiPath`/servers/${serverId}/emojis`, { token });
}

export async function createServerEmoji(
  token: string,
  serverId: string,
  name: string,
  imageUrl: string,
): Promise<void> {
  await request(apiPath`/servers/${serverId}/emojis`, {
    method: 'POST',
    token,
    body: { name, image_url: imageUrl },
  });
}

export async function deleteServerEmoji(token: string, serverId: string, emojiId: string): Promise<void> {
  await request(apiPath`/servers/${serverId}/emojis/${emojiId}`, { method: 'DELETE', token });
}

export function serverFuel(token: string, serverId: string): Promise<ServerFuel> {
  return request(apiPath`/servers/${serverId}/fuel`, { token });
}

export function addServerFuel(token: string, serverId: string, count: number): Promise<ServerFuel> {
  return request(apiPath`/servers/${serverId}/fuel`, { method: 'POST', token, body: { count } });
}

export function removeServerFuel(token: string, serverId: string, count: number): Promise<ServerFuel> {
  return request(apiPath`/servers/${serverId}/fuel`, { method: 'DELETE', token, body: { count } });
}
