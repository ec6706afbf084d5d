import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { Permission } from '../src/servers/permissions.js';
import { createRole, errorOf, fixedChannel, giveRole, serverWith } from './support/fixtures.js';
import { startTestService, type TestService, type TestUser } from './support/harness.js';
import { GatewayClient, settle } from './support/socket.js';

// A right that ended, or never existed, stops the very next request: every call here goes over real
// HTTP and WebSocket to the listening service.
let service: TestService;

beforeAll(async () => {
  service = await startTestService({}, { network: true });
});
afterAll(() => service.close());

async function befriend(one: TestUser, other: TestUser): Promise<void> {
  const request = (
    await service.call('POST', '/users/@me/friend-requests', {
      token: one.token,
      body: { user_id: other.id },
    })
  ).json();
  const accepted = await service.call('POST', `/users/@me/friend-requests/${request.id}/accept`, {
    token: other.token,
  });
  expect(accepted.statusCode).toBe(200);
}

describe('direct messages after a friendship ends', () => {
  it('refuses every send from either side once they are no longer friends, and nothing arrives live', async () => {
    const [alice, bob] = await Promise.all([service.signUp('Alice'), service.signUp('Bob')]);
    await befriend(alice, bob);
    const dm = (
      await service.call('POST', '/users/@me/dms', { token: alice.token, body: { friend_id: bob.id } })
    ).json();
    const path = `/users/@me/dms/${dm.id}/messages`;
    const send = (user: TestUser, content: string) =>
      service.call('POST', path, { token: user.token, body: { content } });
    expect((await send(bob, 'пока дружим')).statusCode).toBe(200);

    const removed = await service.call('DELETE', `/users/@me/friends/${bob.id}`, { token: alice.token });
    expect(removed.statusCode).toBe(200);
    const aliceGateway = await GatewayClient.connect(service.baseUrl, alice.token);
    try {
      for (const sender of [bob, alice]) {
        const refused = await send(sender, 'уже не друзья');
        expect(refused.statusCode).toBe(403);
        expect(errorOf(refused)).toBe('Написать можно только другу');
      }
      await settle();
      expect(aliceGateway.ops()).not.toContain('message.create');
      const kept = (await service.call('GET', path, { token: alice.token })).json();
      expect(kept.map((message: { content: string }) => message.content)).toEqual(['пока дружим']);
    } finally {
      await aliceGateway.close();
    }
  });
});

describe('presence across a block', () => {
  it.each([
    ['the blocker', 0],
    ['the blocked user', 1],
  ])('keeps the presence of %s from the other, while a third member still hears it', async (_name, who) => {
    const [blocker, blocked, third] = await Promise.all(
      ['Blocker', 'Blocked', 'Third'].map((name) => service.signUp(name)),
    );
    await serverWith(service, blocker!, [blocked!, third!]);
    const blockedNow = await service.call('POST', `/users/@me/blocks/${blocked!.id}`, {
      token: blocker!.token,
    });
    expect(blockedNow.statusCode).toBe(200);
    const [speaker, listener] = who === 0 ? [blocker!, blocked!] : [blocked!, blocker!];
    const listening = await GatewayClient.connect(service.baseUrl, listener.token);
    const thirdListening = await GatewayClient.connect(service.baseUrl, third!.token);
    const speaking = await GatewayClient.connect(service.baseUrl, speaker.token);
    try {
      const presence = await service.call('POST', '/users/@me/presence', {
        token: speaker.token,
        body: { activity_name: 'Шахматы', streaming: true, status: 'dnd' },
      });
      expect(presence.statusCode).toBe(204);
      const fromSpeaker = (d: Record<string, unknown>) => d.user_id === speaker.id;
      await thirdListening.next('presence.update', fromSpeaker);
      await thirdListening.next('presence.online', fromSpeaker);
      await settle();
      expect(listening.frames.filter((frame) => fromSpeaker(frame.d))).toEqual([]);
    } finally {
      await Promise.all([listening.close(), thirdListening.close(), speaking.close()]);
    }
  });
});

describe('welcome and rules channels', () => {
  it.each(['welcome', 'rules'])('refuses creating a %s channel, even for the owner', async (channelType) => {
    const owner = await service.signUp('Owner');
    const server = await serverWith(service, owner);
    const refused = await service.call('POST', `/servers/${server.id}/channels`, {
      token: owner.token,
      body: { name: 'особый', channel_type: channelType },
    });
    expect(refused.statusCode).toBe(400);
    expect(errorOf(refused)).toBe('Каналы приветствия и правил создать нельзя');
    const channels = (
      await service.call('GET', `/servers/${server.id}/channels`, { token: owner.token })
    ).json();
    expect(channels.map((channel: { channel_type: string }) => channel.channel_type)).toEqual(['text']);
  });

  it('still shows a welcome channel the server was given', async () => {
    const owner = await service.signUp('Owner');
    const server = await serverWith(service, owner);
    const welcome = fixedChannel(service, server.id, 'welcome');
    const channels = (
      await service.call('GET', `/servers/${server.id}/channels`, { token: owner.token })
    ).json();
    expect(channels.map((channel: { id: string }) => channel.id)).toContain(welcome.id);
  });
});

describe('lifting a ban', () => {
  // A senior and a junior moderator, both allowed to ban; the senior's role sits above the junior's.
  async function moderatedServer() {
    const [owner, senior, junior, target] = await Promise.all(
      ['Owner', 'Senior', 'Junior', 'Target'].map((name) => service.signUp(name)),
    );
    const server = await serverWith(service, owner!, [senior!, junior!, target!]);
    const juniorRole = await createRole(service, owner!, server.id, Permission.BAN_MEMBERS, 'младший');
    const seniorRole = await createRole(service, owner!, server.id, Permission.BAN_MEMBERS, 'старший');
    const raised = await service.call('PATCH', `/servers/${server.id}/roles/${seniorRole}`, {
      token: owner!.token,
      body: { position: 10 },
    });
    expect(raised.statusCode).toBe(200);
    await giveRole(service, owner!, server.id, junior!, juniorRole);
    await giveRole(service, owner!, server.id, senior!, seniorRole);
    return { owner: owner!, senior: senior!, junior: junior!, target: target!, serverId: server.id };
  }

  const ban = (serverId: string, by: TestUser, target: TestUser) =>
    service.call('PUT', `/servers/${serverId}/bans/${target.id}`, { token: by.token, body: {} });
  const unban = (serverId: string, by: TestUser, target: TestUser) =>
    service.call('DELETE', `/servers/${serverId}/bans/${target.id}`, { token: by.token });

  it.each([
    ['owner', 'junior', 403],
    ['owner', 'senior', 403],
    ['senior', 'junior', 403],
    ['senior', 'senior', 204],
    ['junior', 'senior', 204],
    ['junior', 'owner', 204],
  ] as const)('a ban placed by the %s and lifted by the %s answers %i', async (placer, lifter, status) => {
    const scene = await moderatedServer();
    expect((await ban(scene.serverId, scene[placer], scene.target)).statusCode).toBe(204);
    const lifted = await unban(scene.serverId, scene[lifter], scene.target);
    expect(lifted.statusCode).toBe(status);
    if (status === 403) expect(errorOf(lifted)).toBe('Этот бан поставил участник с ролью не ниже вашей');
    const bans = (
      await service.call('GET', `/servers/${scene.serverId}/bans`, { token: scene.owner.token })
    ).json();
    expect(bans.length).toBe(status === 204 ? 0 : 1);
  });

  it('lets anyone allowed to ban lift the ban of a placer who has left the server', async () => {
    const scene = await moderatedServer();
    expect((await ban(scene.serverId, scene.senior, scene.target)).statusCode).toBe(204);
    const left = await service.call('DELETE', `/servers/${scene.serverId}/members/${scene.senior.id}`, {
      token: scene.owner.token,
    });
    expect(left.statusCode).toBe(204);
    expect((await unban(scene.serverId, scene.junior, scene.target)).statusCode).toBe(204);
  });
});
