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

// Stands in for the media server's room API and records which participants were removed.
let mediaServer: Server;
const removals: Removal[] = [];
let service: TestService;
let owner: TestUser;

beforeAll(async () => {
  mediaServer = createServer((request, response) => {
    let text = '';
    request.on('data', (part: Buffer) => (text += part));
    request.on('end', () => {
      if (request.url?.endsWith('/RemoveParticipant')) removals.push(JSON.parse(text) as Removal);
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
  JSON.parse(Buffer.from(token.split('.')[1]!, 'base64url').toString()).video as { canPublish: boolean };

async function voiceScene(everyonePermissions: number, timedOut = false) {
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
  if (timedOut) {
    await service.call('PATCH', `/servers/${server.id}/members/${member.id}/timeout`, {
      token: owner.token,
      body: { timeout_seconds: 600 },
    });
  }
  return { member, server, voiceId: voice.id as string };
}

const talker = Permission.READ_MESSAGES | Permission.CONNECT | Permission.SPEAK;

describe('room tokens', () => {
  it.each([
    ['a member with SPEAK', talker, false, true, 200],
    ['a member without SPEAK', talker & ~Permission.SPEAK, false, false, 403],
    ['a timed-out member with SPEAK', talker, true, false, 403],
  ])(
    '%s gets the publish grant only when allowed, and a screen token likewise',
    async (_case, permissions, timedOut, publish, screenStatus) => {
      const { member, voiceId } = await voiceScene(permissions, timedOut);
      const voice = await service.call('POST', `/channels/${voiceId}/voice-token`, { token: member.token });
      expect(voice.statusCode).toBe(200);
      expect(grantOf(voice.json().token).canPublish).toBe(publish);
      const screen = await service.call('POST', `/channels/${voiceId}/screen-token`, { token: member.token });
      expect(screen.statusCode).toBe(screenStatus);
    },
  );

  it.each([
    ['kick', 'DELETE', (serverId: string, userId: string) => `/servers/${serverId}/members/${userId}`],
    ['ban', 'PUT', (serverId: string, userId: string) => `/servers/${serverId}/bans/${userId}`],
  ])('a %s removes the member and their screen share from the voice rooms', async (_case, method, path) => {
    const { member, server, voiceId } = await voiceScene(talker);
    removals.length = 0;
    const answer = await service.call(method, path(server.id, member.id), { token: owner.token, body: {} });
    expect(answer.statusCode).toBe(204);
    await expect.poll(() => removals.length).toBe(2);
    expect(removals).toEqual(
      expect.arrayContaining([
        { room: voiceId, identity: member.id },
        { room: voiceId, identity: `${member.id}:screen` },
      ]),
    );
  });
});
