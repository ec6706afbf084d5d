import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { Permission } from '../src/servers/permissions.js';
import { createRole, errorOf, giveRole, serverWith, type ServerFixture } from './support/fixtures.js';
import { startWithUser, type TestService, type TestUser } from './support/harness.js';

// Every request here goes over real HTTP to the listening service.
let service: TestService;
let owner: TestUser;

beforeAll(async () => {
  ({ service, user: owner } = await startWithUser('Owner', {}, { network: true }));
});
afterAll(() => service.close());

interface Scene {
  server: ServerFixture;
  manager: TestUser;
  peer: TestUser;
  member: TestUser;
  managerRole: string;
  adminRole: string;
  plainRole: string;
}

/**
 * A manager and a peer holding the same MANAGE_ROLES role, a plain member, and two roles the owner
 * created afterwards, so they sit at the bottom: one with ADMINISTRATOR and one with nothing.
 */
async function scene(): Promise<Scene> {
  const [manager, peer, member] = await Promise.all(
    ['Manager', 'Peer', 'Member'].map((name) => service.signUp(name)),
  );
  const server = await serverWith(service, owner, [manager!, peer!, member!]);
  const managerRole = await createRole(service, owner, server.id, Permission.MANAGE_ROLES, 'менеджер');
  await giveRole(service, owner, server.id, manager!, managerRole);
  await giveRole(service, owner, server.id, peer!, managerRole);
  const adminRole = await createRole(service, owner, server.id, Permission.ADMINISTRATOR, 'админ');
  const plainRole = await createRole(service, owner, server.id, 0, 'простая');
  return { server, manager: manager!, peer: peer!, member: member!, managerRole, adminRole, plainRole };
}

const memberRole = (s: Scene, method: 'PUT' | 'DELETE', by: TestUser, user: TestUser, roleId: string) =>
  service.call(method, `/servers/${s.server.id}/members/${user.id}/roles/${roleId}`, { token: by.token });

describe('handing out roles', () => {
  it.each([
    [
      'a manager gives themselves a bottom ADMINISTRATOR role',
      (s: Scene) => memberRole(s, 'PUT', s.manager, s.manager, s.adminRole),
      403,
    ],
    [
      'a manager gives a member a bottom ADMINISTRATOR role',
      (s: Scene) => memberRole(s, 'PUT', s.manager, s.member, s.adminRole),
      403,
    ],
    [
      'a manager gives themselves a plain role',
      (s: Scene) => memberRole(s, 'PUT', s.manager, s.manager, s.plainRole),
      403,
    ],
    [
      'a manager gives a peer of the same rank a plain role',
      (s: Scene) => memberRole(s, 'PUT', s.manager, s.peer, s.plainRole),
      403,
    ],
    [
      'a manager gives a member below a plain role',
      (s: Scene) => memberRole(s, 'PUT', s.manager, s.member, s.plainRole),
      204,
    ],
    [
      'a manager renames the ADMINISTRATOR role',
      (s: Scene) =>
        service.call('PATCH', `/servers/${s.server.id}/roles/${s.adminRole}`, {
          token: s.manager.token,
          body: { name: 'моя' },
        }),
      403,
    ],
    [
      'a manager deletes the ADMINISTRATOR role',
      (s: Scene) =>
        service.call('DELETE', `/servers/${s.server.id}/roles/${s.adminRole}`, { token: s.manager.token }),
      403,
    ],
    [
      'the owner gives themselves the ADMINISTRATOR role',
      (s: Scene) => memberRole(s, 'PUT', owner, owner, s.adminRole),
      204,
    ],
  ])('%s', async (_case, act, status) => {
    const response = await act(await scene());
    expect(response.statusCode).toBe(status);
    if (status >= 400) expect(errorOf(response)).toMatch(/[А-Яа-я]/);
  });

  it('keeps the roles of a peer of the same rank out of reach', async () => {
    const s = await scene();
    await giveRole(service, owner, s.server.id, s.peer, s.plainRole);
    const response = await memberRole(s, 'DELETE', s.manager, s.peer, s.plainRole);
    expect(response.statusCode).toBe(403);
    const peer = (await service.call('GET', `/servers/${s.server.id}/members`, { token: owner.token }))
      .json()
      .find((record: { user_id: string }) => record.user_id === s.peer.id);
    expect(peer.role_ids).toContain(s.plainRole);
  });

  it('leaves the escalating member without the role after the refusal', async () => {
    const s = await scene();
    await memberRole(s, 'PUT', s.manager, s.manager, s.adminRole);
    const kick = await service.call('DELETE', `/servers/${s.server.id}/members/${s.member.id}`, {
      token: s.manager.token,
    });
    expect(kick.statusCode).toBe(403);
  });
});

describe('moderation and message rights', () => {
  async function channelScene(everyonePermissions: number) {
    const member = await service.signUp('Member');
    const server = await serverWith(service, owner, [member]);
    await service.call('PATCH', `/servers/${server.id}/roles/${server.everyoneRoleId}`, {
      token: owner.token,
      body: { permissions: everyonePermissions },
    });
    const posted = await service.call('POST', `/channels/${server.generalId}/messages`, {
      token: owner.token,
      body: { content: 'закреплю' },
    });
    return { member, server, messageId: posted.json().id as string };
  }

  const everyday =
    Permission.READ_MESSAGES |
    Permission.READ_MESSAGE_HISTORY |
    Permission.SEND_MESSAGES |
    Permission.MANAGE_MESSAGES;

  it.each([
    ['send without READ_MESSAGES', everyday & ~Permission.READ_MESSAGES, 'POST', 'messages', 403],
    ['pin without READ_MESSAGE_HISTORY', everyday & ~Permission.READ_MESSAGE_HISTORY, 'PUT', 'pin', 403],
    ['pin with both rights', everyday, 'PUT', 'pin', 200],
  ])('a member tries to %s', async (_case, permissions, method, target, status) => {
    const { member, server, messageId } = await channelScene(permissions);
    const path =
      target === 'pin'
        ? `/channels/${server.generalId}/messages/${messageId}/pin`
        : `/channels/${server.generalId}/messages`;
    const response = await service.call(method, path, {
      token: member.token,
      body: target === 'pin' ? undefined : { content: 'привет' },
    });
    expect(response.statusCode).toBe(status);
  });

  it('lists no pins to a member without READ_MESSAGE_HISTORY', async () => {
    const { member, server, messageId } = await channelScene(everyday);
    await service.call('PUT', `/channels/${server.generalId}/messages/${messageId}/pin`, {
      token: owner.token,
    });
    await service.call('PATCH', `/servers/${server.id}/roles/${server.everyoneRoleId}`, {
      token: owner.token,
      body: { permissions: Permission.READ_MESSAGES },
    });
    const pins = await service.call('GET', `/channels/${server.generalId}/pins`, { token: member.token });
    expect(pins.json()).toEqual([]);
  });

  it('refuses edits and reactions during a time-out, and allows them again afterwards', async () => {
    const { member, server } = await channelScene(everyday);
    const own = (
      await service.call('POST', `/channels/${server.generalId}/messages`, {
        token: member.token,
        body: { content: 'до тайм-аута' },
      })
    ).json();
    const reaction = `/channels/${server.generalId}/messages/${own.id}/reactions/${encodeURIComponent('👍')}`;
    const edit = () =>
      service.call('PATCH', `/messages/${own.id}`, { token: member.token, body: { content: 'правка' } });
    await service.call('PATCH', `/servers/${server.id}/members/${member.id}/timeout`, {
      token: owner.token,
      body: { timeout_seconds: 600 },
    });
    expect((await edit()).statusCode).toBe(403);
    expect((await service.call('PUT', reaction, { token: member.token })).statusCode).toBe(403);
    expect((await service.call('DELETE', reaction, { token: member.token })).statusCode).toBe(403);
    expect((await service.call('GET', reaction, { token: member.token })).statusCode).toBe(200);
    await service.call('PATCH', `/servers/${server.id}/members/${member.id}/timeout`, {
      token: owner.token,
      body: { timeout_seconds: 0 },
    });
    expect((await edit()).statusCode).toBe(200);
    expect((await service.call('PUT', reaction, { token: member.token })).statusCode).toBe(200);
  });

  it('puts unbans through the same target checks as bans', async () => {
    const { server } = await channelScene(everyday);
    const moderator = await service.signUp('Moderator');
    await service.call(
      'POST',
      `/invites/${(await service.call('POST', `/servers/${server.id}/invites`, { token: owner.token, body: {} })).json().code}/join`,
      {
        token: moderator.token,
      },
    );
    const role = await createRole(service, owner, server.id, Permission.BAN_MEMBERS, 'модератор');
    await giveRole(service, owner, server.id, moderator, role);
    const unbanOwner = await service.call('DELETE', `/servers/${server.id}/bans/${owner.id}`, {
      token: moderator.token,
    });
    expect(unbanOwner.statusCode).toBe(403);
    const unbanNobody = await service.call('DELETE', `/servers/${server.id}/bans/no-such-user`, {
      token: moderator.token,
    });
    expect(unbanNobody.statusCode).toBe(404);
  });
});

describe('raising a role', () => {
  // The manager's own role sits at the top of the three, so its position is their highest.
  it.each([
    ['one below their own highest role', 200, -1],
    ['exactly their own highest role', 403, 0],
  ])('answers a manager raising a role to %s with %i', async (_case, status, offset) => {
    const s = await scene();
    const roles = (await service.call('GET', `/servers/${s.server.id}/roles`, { token: owner.token })).json();
    const own = roles.find((role: { id: string }) => role.id === s.managerRole).position as number;
    expect(Math.max(...roles.map((role: { position: number }) => role.position))).toBe(own);
    const raised = await service.call('PATCH', `/servers/${s.server.id}/roles/${s.plainRole}`, {
      token: s.manager.token,
      body: { position: own + offset },
    });
    expect(raised.statusCode).toBe(status);
    if (status === 403) expect(errorOf(raised)).toBe('Нельзя поднять роль до своей высшей роли или выше');
  });
});
