import { createServer, type Server } from 'node:http';
import type { AddressInfo } from 'node:net';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { DEV_LIVEKIT } from '../src/config.js';
import { Permission } from '../src/servers/permissions.js';
import { serverWith } from './support/fixtures.js';
import { startTestService, type TestService, type TestUser } from './support/harness.js';

interface Removal {
  room: string;
  identity: string;
}

interface Update extends Removal {
  permission?: { canPublish?: boolean; canSubscribe?: boolean };
}

// Stands in for the media server's room API and records which participants were removed or changed.
let mediaServer: Server;
const removals: Removal[] = [];
const updates: Update[] = [];
let service: TestService;
let owner: TestUser;

beforeAll(async () => {
  mediaServer = createServer((request, response) => {
    let text = '';
    request.on('data', (part: Buffer) => (text += part));
    request.on('end', () => {
      if (request.url?.endsWith('/RemoveParticipant')) removals.push(JSON.parse(text) as Removal);
      if (request.url?.endsWith('/UpdateParticipant')) updates.push(JSON.parse(text) as Update);
      response.writeHead(200, { 'content-type': 'application/json' }).end('{}');
    });
  });
  await new Promise<void>((done) => mediaServer.listen(0, '127.0.0.1', done));
  const { port } = mediaServer.address() as AddressInfo;
  service = await startTestService(
    { liveKit: { ...DEV_LIVEKIT, url: `ws://127.0.0.1:${port}` } },
    { network: true },
  );
  owner = await service.signUp('Owner');
});
afterAll(async () => {
  await service.close();
  await new Promise((done) => mediaServer.close(done));
});

const grantOf = (token: string) =>
  JSON.parse(Buffer.from(token.split('.')[1]!, 'base64url').toString()).video as {
    canPublish: boolean;
    canSubscribe: boolean;
  };

type Moderation = 'none' | 'timeout' | 'mute' | 'deafen';

async function moderate(serverId: string, member: TestUser, moderation: Moderation) {
  if (moderation === 'timeout') {
    return service.call('PATCH', `/servers/${serverId}/members/${member.id}/timeout`, {
      token: owner.token,
      body: { timeout_seconds: 600 },
    });
  }
  if (moderation === 'none') return undefined;
  return service.call('PATCH', `/servers/${serverId}/members/${member.id}/voice-state`, {
    token: owner.token,
    body: moderation === 'mute' ? { server_muted: true } : { server_deafened: true },
  });
}

async function voiceScene(everyonePermissions: number, moderation: Moderation = 'none') {
  const member = await service.signUp('Speaker');
  const server = await serverWith(service, owner, [member]);
  const voice = (
    await service.call('POST', `/servers/${server.id}/channels`, {
      token: owner.token,
      body: { name: 'голос', channel_type: 'voice' },
    })
  ).json();
  await service.call('PATCH', `/servers/${server.id}/roles/${server.everyoneRoleId}`, {
    token: owner.token,
    body: { permissions: everyonePermissions },
  });
  await moderate(server.id, member, moderation);
  return { member, server, voiceId: voice.id as string };
}

const talker = Permission.READ_MESSAGES | Permission.CONNECT | Permission.SPEAK;

describe('room tokens', () => {
  it.each([
    ['a member with SPEAK', talker, 'none', true, true, 200],
    ['a member without SPEAK', talker & ~Permission.SPEAK, 'none', false, true, 403],
    ['a timed-out member with SPEAK', talker, 'timeout', false, true, 403],
    ['a server-muted member with SPEAK', talker, 'mute', false, true, 403],
    ['a server-deafened member with SPEAK', talker, 'deafen', true, false, 200],
  ] as const)(
    '%s gets the publish and hearing grants only when allowed, and a screen token likewise',
    async (_case, permissions, moderation, publish, hear, screenStatus) => {
      const { member, voiceId } = await voiceScene(permissions, moderation);
      const voice = await service.call('POST', `/channels/${voiceId}/voice-token`, { token: member.token });
      expect(voice.statusCode).toBe(200);
      expect(grantOf(voice.json().token)).toMatchObject({ canPublish: publish, canSubscribe: hear });
      const screen = await service.call('POST', `/channels/${voiceId}/screen-token`, { token: member.token });
      expect(screen.statusCode).toBe(screenStatus);
    },
  );

  it.each([
    ['kick', 'DELETE', (serverId: string, userId: string) => `/servers/${serverId}/members/${userId}`, {}],
    ['ban', 'PUT', (serverId: string, userId: string) => `/servers/${serverId}/bans/${userId}`, {}],
    [
      'time-out',
      'PATCH',
      (serverId: string, userId: string) => `/servers/${serverId}/members/${userId}/timeout`,
      { timeout_seconds: 60 },
    ],
  ])(
    'a %s removes the member and their screen share from the voice rooms',
    async (_case, method, path, body) => {
      const { member, server, voiceId } = await voiceScene(talker);
      removals.length = 0;
      const answer = await service.call(method, path(server.id, member.id), { token: owner.token, body });
      expect(answer.statusCode).toBe(204);
      await expect.poll(() => removals.length).toBe(2);
      expect(removals).toEqual(
        expect.arrayContaining([
          { room: voiceId, identity: member.id },
          { room: voiceId, identity: `${member.id}:screen` },
        ]),
      );
    },
  );

  it('a server mute takes the right to publish from someone already in voice and ends their screen share; an unmute gives it back', async () => {
    const { member, server, voiceId } = await voiceScene(talker);
    removals.length = 0;
    updates.length = 0;
    await moderate(server.id, member, 'mute');
    await expect.poll(() => updates.length).toBe(1);
    expect(updates[0]).toMatchObject({ room: voiceId, identity: member.id });
    expect(updates[0]!.permission?.canPublish ?? false).toBe(false);
    await expect.poll(() => removals).toEqual([{ room: voiceId, identity: `${member.id}:screen` }]);
    await service.call('PATCH', `/servers/${server.id}/members/${member.id}/voice-state`, {
      token: owner.token,
      body: { server_muted: false },
    });
    await expect.poll(() => updates.length).toBe(2);
    expect(updates[1]!.permission).toMatchObject({ canPublish: true, canSubscribe: true });
  });
});
