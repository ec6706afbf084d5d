import type { AuditEntry, Ban, Member, Role, RoleChange } from '../records';
import { apiPath, request } from '../request';

export function listMembers(token: string, serverId: string): Promise<Member[]> {
  return request(apiPath`/servers/${serverId}/members`, { token });
}

export function listRoles(token: string, serverId: string): Promise<Role[]> {
  return request(apiPath`/servers/${serverId}/roles`, { token });
}

export function createRole(
  token: string,
  serverId: string,
  name: string,
  color: string | null,
): Promise<Role> {
  return request(apiPath`/servers/${serverId}/roles`, { method: 'POST', token, body: { name, color } });
}

export function updateRole(
  token: string,
  serverId: string,
  roleId: string,
  change: RoleChange,
): Promise<Role> {
  return request(apiPath`/servers/${serverId}/roles/${roleId}`, { method: 'PATCH', token, body: change });
}

export async function deleteRole(token: string, serverId: string, roleId: string): Promise<void> {
  await request(apiPath`/servers/${serverId}/roles/${roleId}`, { method: 'DELETE', token });
}

export async function assignMemberRole(
  token: string,
  serverId: string,
  userId: string,
  roleId: string,
): Promise<void> {
  await request(apiPath`/servers/${serverId}/members/${userId}/roles/${roleId}`, { method: 'PUT', token });
}

export async function removeMemberRole(
  token: string,
  serverId: string,
  userId: string,
  roleId: string,
): Promise<void> {
  await request(apiPath`/servers/${serverId}/members/${userId}/roles/${roleId}`, { method: 'DELETE', token });
}

export async function kickMember(token: string, serverId: string, userId: string): Promise<void> {
  await request(apiPath`/servers/${serverId}/members/${userId}`, { method: 'DELETE', token });
}

/** The client gives no reason, so the body is an empty object. */
export async function banMember(token: string, serverId: string, userId: string): Promise<void> {
  await request(apiPath`/servers/${serverId}/bans/${userId}`, { method: 'PUT', token, body: {} });
}

export async function unbanMember(token: string, serverId: string, userId: string): Promise<void> {
  await request(apiPath`/servers/${serverId}/bans/${userId}`, { method: 'DELETE', token });
}

/** 0 seconds lifts the time-out; the client gives no reason. */
export async function timeoutMember(
  token: string,
  serverId: string,
  userId: string,
  timeoutSeconds: number,
): Promise<void> {
  await request(apiPath`/servers/${serverId}/members/${userId}/timeout`, {
    method: 'PATCH',
    token,
    body: { timeout_seconds: timeoutSeconds },
  });
}

export function listBans(token: string, serverId: string): Promise<Ban[]> {
  return request(apiPath`/servers/${serverId}/bans`, { token });
}

export function listAuditLog(token: string, serverId: string): Promise<AuditEntry[]> {
  return request(apiPath`/servers/${serverId}/audit-log`, { token });
}

export async function updateMemberVoiceState(
  token: string,
  serverId: string,
  userId: string,
  changes: Record<string, unknown>,
): Promise<void> {
  await request(apiPath`/servers/${serverId}/members/${userId}/voice-state`, {
    method: 'PATCH',
    token,
    body: changes,
  });
}
