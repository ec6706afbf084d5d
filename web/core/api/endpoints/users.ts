import type { MentionCount, PresenceUpdate, User, UserUpdate } from '../records';
import { apiPath, request } from '../request';

export function me(token: string): Promise<User> {
  return request('/users/@me', { token });
}

export function userProfile(userId: string): Promise<User> {
  return request(apiPath`/users/${userId}`);
}

export function updateMe(token: string, changes: UserUpdate): Promise<User> {
  return request('/users/@me', { method: 'PATCH', token, body: changes });
}

export function mentionCounts(token: string): Promise<MentionCount[]> {
  return request('/users/@me/mentions', { token });
}

export async function updatePresence(token: string, presence: PresenceUpdate): Promise<void> {
  await request('/users/@me/presence', { method: 'POST', token, body: presence });
}

/** Wears the tag of a server, or takes the tag off with null. */
export async function wearServerTag(token: string, serverId: string | null): Promise<void> {
  await request('/users/@me/server-tag', { method: 'PUT', token, body: { server_id: serverId } });
}
