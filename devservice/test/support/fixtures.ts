import { randomUUID } from 'node:crypto';
import { expect } from 'vitest';
import type { TestService, TestUser } from './harness.js';

export interface ServerFixture {
  id: string;
  generalId: string;
  everyoneRoleId: string;
}

/** A server owned by `owner`, with `members` joined through an invite. */
export async function serverWith(
  service: TestService,
  owner: TestUser,
  members: TestUser[] = [],
): Promise<ServerFixture> {
  const created = await service.call('POST', '/servers', { token: owner.token, body: { name: 'Клуб' } });
  expect(created.statusCode).toBe(200);
  const id = created.json().id as string;
  const invite = (
    await service.call('POST', `/servers/${id}/invites`, { token: owner.token, body: {} })
  ).json();
  for (const member of members) {
    const joined = await service.call('POST', `/invites/${invite.code}/join`, { token: member.token });
    expect(joined.statusCode).toBe(200);
  }
  const channels = (await service.call('GET', `/servers/${id}/channels`, { token: owner.token })).json();
  const roles = (await service.call('GET', `/servers/${id}/roles`, { token: owner.token })).json();
  return {
    id,
    generalId: channels[0].id,
    everyoneRoleId: roles.find((role: { name: string }) => role.name === '@everyone').id,
  };
}

export async function createRole(
  service: TestService,
  owner: TestUser,
  serverId: string,
  permissions: number,
  name = 'роль',
): Promise<string> {
  const role = (
    await service.call('POST', `/servers/${serverId}/roles`, { token: owner.token, body: { name } })
  ).json();
  await service.call('PATCH', `/servers/${serverId}/roles/${role.id}`, {
    token: owner.token,
    body: { permissions },
  });
  return role.id;
}

export async function giveRole(
  service: TestService,
  owner: TestUser,
  serverId: string,
  user: TestUser,
  roleId: string,
) {
  const response = await service.call('PUT', `/servers/${serverId}/members/${user.id}/roles/${roleId}`, {
    token: owner.token,
  });
  expect(response.statusCode).toBe(204);
}

export const errorOf = (response: { json(): unknown }): string =>
  (response.json() as { error: { message: string } }).error.message;

/** A welcome or rules channel: no endpoint creates those, a server receives them when it is set up. */
export function fixedChannel(
  service: TestService,
  serverId: string,
  channelType: 'welcome' | 'rules',
  name: string = channelType,
): { id: string } {
  const id = randomUUID();
  service.sql(
    `INSERT INTO channels (id, server_id, name, channel_type, position, created_at)
     VALUES (?, ?, ?, ?, (SELECT COALESCE(MAX(position), -1) + 1 FROM channels WHERE server_id = ?), ?)`,
    id,
    serverId,
    name,
    channelType,
    serverId,
    new Date().toISOString(),
  );
  return { id };
}

/** Uploads `size` bytes of the given type as `user`; answers the address the service gave. */
export async function uploadFile(
  service: TestService,
  user: TestUser,
  contentType: string,
  size = 10,
): Promise<string> {
  const response = await service.call('POST', '/uploads', {
    token: user.token,
    rawBody: Buffer.alloc(size, 1),
    contentType,
  });
  expect(response.statusCode).toBe(200);
  return response.json().url as string;
}
