import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { Permission } from '../src/servers/permissions.js';
import { createRole, errorOf, giveRole, serverWith, type ServerFixture } from './support/fixtures.js';
import { startWithUser, type TestService, type TestUser } from './support/harness.js';

let service: TestService;
let owner: TestUser;

beforeAll(async () => {
  ({ service, user: owner } = await startWithUser('Owner'));
});
afterAll(() => service.close());

interface Scene {
  server: ServerFixture;
  moderator: TestUser;
  target: TestUser;
}

/** A server where `moderator` holds a role with `permissions` above the plain member `target`. */
async function scene(permissions: number): Promise<Scene> {
  const moderator = await service.signUp('Moderator');
  const target = await service.signUp('Target');
  const server = await serverWith(service, owner, [moderator, target]);
  if (permissions !== 0) {
    const role = await createRole(service, owner, server.id, permissions, 'модератор');
    await giveRole(service, owner, server.id, moderator, role);
  }
  return { server, moderator, target };
}

const kick = (scene: Scene, by: TestUser, userId: string) =>
  service.call('DELETE', `/servers/${scene.server.id}/members/${userId}`, { token: by.token });
const ban = (scene: Scene, by: TestUser, userId: string) =>
  service.call('PUT', `/servers/${scene.server.id}/bans/${userId}`, { token: by.token, body: {} });
const timeout = (scene: Scene, by: TestUser, userId: string, seconds: number) =>
  service.call('PATCH', `/servers/${scene.server.id}/members/${userId}/timeout`, {
    token: by.token,
    body: { timeout_seconds: seconds },
  });

describe('permissions and hierarchy', () => {
  it.each([
    ['kick without KICK_MEMBERS', 0, (s: Scene) => kick(s, s.moderator, s.target.id), 403],
    ['ban without BAN_MEMBERS', Permission.KICK_MEMBERS, (s: Scene) => ban(s, s.moderator, s.target.id), 403],
    [
      'time out without MUTE_MEMBERS',
      Permission.BAN_MEMBERS,
      (s: Scene) => timeout(s, s.moderator, s.target.id, 60),
      403,
    ],
    ['kick the owner', Permission.KICK_MEMBERS, (s: Scene) => kick(s, s.moderator, owner.id), 403],
    [
      'ban the owner with ADMINISTRATOR',
      Permission.ADMINISTRATOR,
      (s: Scene) => ban(s, s.moderator, owner.id),
      403,
    ],
    ['kick oneself', Permission.KICK_MEMBERS, (s: Scene) => kick(s, s.moderator, s.moderator.id), 400],
    ['kick someone else', Permission.KICK_MEMBERS, (s: Scene) => kick(s, s.moderator, s.target.id), 204],
    ['ban someone else', Permission.BAN_MEMBERS, (s: Scene) => ban(s, s.moderator, s.target.id), 204],
  ])('%s answers %i', async (_case, permissions, act, status) => {
    const response = await act(await scene(permissions));
    expect(response.statusCode).toBe(status);
    if (status >= 400) expect(errorOf(response)).toMatch(/[А-Яа-я]/);
  });

  it("refuses acting on a member whose highest role is not below the actor's", async () => {
    const setting = await scene(Permission.KICK_MEMBERS);
    const equal = await createRole(service, owner, setting.server.id, 0, 'равный');
    await service.call('PATCH', `/servers/${setting.server.id}/roles/${equal}`, {
      token: owner.token,
      body: { position: 50 },
    });
    const moderatorRoles = (
      await service.call('GET', `/servers/${setting.server.id}/roles`, { token: owner.token })
    ).json();
    const moderatorRole = moderatorRoles.find((role: { name: string }) => role.name === 'модератор');
    await service.call('PATCH', `/servers/${setting.server.id}/roles/${moderatorRole.id}`, {
      token: owner.token,
      body: { position: 50 },
    });
    await giveRole(service, owner, setting.server.id, setting.target, equal);
    const response = await kick(setting, setting.moderator, setting.target.id);
    expect(response.statusCode).toBe(403);
    expect(errorOf(response)).toContain('не ниже');
  });
});

describe('effects', () => {
  it('keeps a banned user out of invites and the catalogue until unbanned, and lists the ban', async () => {
    const setting = await scene(0);
    await service.call('PUT', `/servers/${setting.server.id}/bans/${setting.target.id}`, {
      token: owner.token,
      body: { reason: 'спам' },
    });
    const { code } = (
      await service.call('POST', `/servers/${setting.server.id}/invites`, { token: owner.token, body: {} })
    ).json();
    const rejoin = await service.call('POST', `/invites/${code}/join`, { token: setting.target.token });
    expect(rejoin.statusCode).toBe(403);
    await service.call('PATCH', `/servers/${setting.server.id}`, {
      token: owner.token,
      body: { discoverable: true },
    });
    const fromCatalogue = await service.call('POST', `/servers/${setting.server.id}/join`, {
      token: setting.target.token,
    });
    expect(fromCatalogue.statusCode).toBe(403);
    expect(
      (await service.call('GET', `/servers/${setting.server.id}/bans`, { token: owner.token })).json(),
    ).toEqual([
      {
        user_id: setting.target.id,
        username: 'Target',
        discriminator: setting.target.discriminator,
        reason: 'спам',
      },
    ]);
    await service.call('DELETE', `/servers/${setting.server.id}/bans/${setting.target.id}`, {
      token: owner.token,
    });
    expect(
      (await service.call('POST', `/invites/${code}/join`, { token: setting.target.token })).statusCode,
    ).toBe(200);
  });

  it.each([
    ['kicked', kick],
    ['banned', ban],
  ])('gives a %s member back the fuel they put in', async (_case, remove) => {
    const setting = await scene(0);
    const other = await serverWith(service, owner, [setting.target]);
    const fuelOf = async (user: TestUser, serverId: string) =>
      (await service.call('GET', `/servers/${serverId}/fuel`, { token: user.token })).json();
    await service.call('POST', `/servers/${setting.server.id}/fuel`, {
      token: setting.target.token,
      body: { count: 2 },
    });
    expect(await fuelOf(setting.target, other.id)).toMatchObject({ my_free_units: 0 });
    expect((await remove(setting, owner, setting.target.id)).statusCode).toBe(204);
    expect(await fuelOf(setting.target, other.id)).toMatchObject({ my_free_units: 2 });
    expect(await fuelOf(owner, setting.server.id)).toMatchObject({ units: 0, level: 0 });
  });

  it('stops a timed-out member from sending and typing until the time-out is lifted', async () => {
    const setting = await scene(Permission.MUTE_MEMBERS);
    const sendAsTarget = () =>
      service.call('POST', `/channels/${setting.server.generalId}/messages`, {
        token: setting.target.token,
        body: { content: 'можно?' },
      });
    expect((await timeout(setting, setting.moderator, setting.target.id, 600)).statusCode).toBe(204);
    const refused = await sendAsTarget();
    expect(refused.statusCode).toBe(403);
    expect(errorOf(refused)).toContain('тайм-аут');
    const typing = await service.call('POST', `/channels/${setting.server.generalId}/typing`, {
      token: setting.target.token,
    });
    expect(typing.statusCode).toBe(403);
    await timeout(setting, setting.moderator, setting.target.id, 0);
    expect((await sendAsTarget()).statusCode).toBe(200);
  });

  it.each([
    ['a reason that is not text', 5],
    ['a 513-character reason', 'я'.repeat(513)],
  ])('refuses a time-out with %s and changes nothing', async (_case, reason) => {
    const setting = await scene(0);
    const response = await service.call(
      'PATCH',
      `/servers/${setting.server.id}/members/${setting.target.id}/timeout`,
      { token: owner.token, body: { timeout_seconds: 600, reason } },
    );
    expect(response.statusCode).toBe(400);
    const sent = await service.call('POST', `/channels/${setting.server.generalId}/messages`, {
      token: setting.target.token,
      body: { content: 'всё ещё можно' },
    });
    expect(sent.statusCode).toBe(200);
    const log = await service.call('GET', `/servers/${setting.server.id}/audit-log`, { token: owner.token });
    expect(log.json()).toEqual([]);
  });

  it('marks server mute and deafen on the member record', async () => {
    const setting = await scene(Permission.MUTE_MEMBERS);
    const voiceState = (body: object) =>
      service.call('PATCH', `/servers/${setting.server.id}/members/${setting.target.id}/voice-state`, {
        token: setting.moderator.token,
        body,
      });
    const targetRecord = async () =>
      (await service.call('GET', `/servers/${setting.server.id}/members`, { token: owner.token }))
        .json()
        .find((member: { user_id: string }) => member.user_id === setting.target.id);
    expect((await voiceState({ server_muted: true, server_deafened: true })).statusCode).toBe(204);
    expect(await targetRecord()).toMatchObject({ server_muted: true, server_deafened: true });
    await voiceState({ server_deafened: false });
    expect(await targetRecord()).toMatchObject({ server_muted: true, server_deafened: false });
    expect((await voiceState({ server_muted: 'yes' })).statusCode).toBe(400);
  });

  it('writes every action to the audit log, newest first, readable only with VIEW_AUDIT_LOG', async () => {
    const setting = await scene(Permission.VIEW_AUDIT_LOG);
    const other = await service.signUp('Other');
    await timeout(setting, owner, setting.target.id, 300);
    await timeout(setting, owner, setting.target.id, 0);
    await service.call('PATCH', `/servers/${setting.server.id}/members/${setting.target.id}/voice-state`, {
      token: owner.token,
      body: { server_muted: true, server_deafened: false },
    });
    await kick(setting, owner, setting.target.id);
    await ban(setting, owner, other.id);
    await service.call('DELETE', `/servers/${setting.server.id}/bans/${other.id}`, { token: owner.token });
    const log = (
      await service.call('GET', `/servers/${setting.server.id}/audit-log`, { token: setting.moderator.token })
    ).json();
    expect(log.map((entry: { action: string }) => entry.action)).toEqual([
      'member.unban',
      'member.ban',
      'member.kick',
      'member.undeafen',
      'member.mute',
      'member.timeout.clear',
      'member.timeout',
    ]);
    expect(log[2]).toEqual({
      id: expect.any(String),
      actor_id: owner.id,
      action: 'member.kick',
      target_user_id: setting.target.id,
      reason: null,
      created_at: expect.any(String),
    });
    const members = (
      await service.call('GET', `/servers/${setting.server.id}/members`, { token: owner.token })
    ).json();
    expect(members.map((member: { user_id: string }) => member.user_id)).not.toContain(setting.target.id);
    expect(
      (await service.call('GET', `/servers/${setting.server.id}/audit-log`, { token: setting.target.token }))
        .statusCode,
    ).toBe(403);
  });

  it("sets and clears the caller's own nickname", async () => {
    const setting = await scene(0);
    const path = `/servers/${setting.server.id}/members/@me`;
    await service.call('PATCH', path, { token: setting.target.token, body: { nickname: ' Ник ' } });
    expect((await service.call('GET', path, { token: setting.target.token })).json()).toMatchObject({
      nickname: 'Ник',
    });
    await service.call('PATCH', path, { token: setting.target.token, body: { nickname: null } });
    expect((await service.call('GET', path, { token: setting.target.token })).json()).toMatchObject({
      nickname: null,
    });
  });
});
