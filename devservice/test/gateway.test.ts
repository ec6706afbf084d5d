import { WebSocket } from 'ws';
import { afterAll, afterEach, beforeAll, describe, expect, it } from 'vitest';
import { errorOf, serverWith, type ServerFixture } from './support/fixtures.js';
import { startTestService, type TestService, type TestUser } from './support/harness.js';
import { GatewayClient, settle } from './support/socket.js';

let service: TestService;
let baseUrl: string;
let owner: TestUser;
let member: TestUser;
let outsider: TestUser;
let server: ServerFixture;
const clients: GatewayClient[] = [];

beforeAll(async () => {
  service = await startTestService();
  baseUrl = await service.app.listen({ host: '127.0.0.1', port: 0 });
  owner = await service.signUp('Owner');
  member = await service.signUp('Member');
  outsider = await service.signUp('Outsider');
  server = await serverWith(service, owner, [member]);
});
afterEach(async () => {
  await Promise.all(clients.splice(0).map((client) => client.close()));
});
afterAll(() => service.close());

async function connect(user: TestUser): Promise<GatewayClient> {
  const client = await GatewayClient.connect(baseUrl, user.token);
  clients.push(client);
  return client;
}

describe('connecting', () => {
  it.each([
    ['an unknown token', 'nope'],
    ['no token', ''],
  ])('closes a connection with %s as a policy violation', async (_case, token) => {
    const socket = new WebSocket(`${baseUrl.replace('http', 'ws')}/ws${token ? `?token=${token}` : ''}`);
    const code = await new Promise<number>((resolve) =>
      socket.once('close', (closeCode) => resolve(closeCode)),
    );
    expect(code).toBe(1008);
  });

  it('ignores whatever a client sends and keeps the connection open', async () => {
    const client = await connect(member);
    client.socket.send('not json at all');
    client.socket.send(JSON.stringify({ op: 'message.create', d: {} }));
    await settle();
    expect(client.socket.readyState).toBe(WebSocket.OPEN);
  });
});

describe('message fan-out', () => {
  it('sends message frames to members who can see the channel and none to a non-member', async () => {
    const [ownerClient, memberClient, outsiderClient] = await Promise.all([
      connect(owner),
      connect(member),
      connect(outsider),
    ]);
    const sent = (
      await service.call('POST', `/channels/${server.generalId}/messages`, {
        token: member.token,
        body: { content: 'всем привет', client_nonce: 'n-1' },
      })
    ).json();
    for (const client of [ownerClient, memberClient]) {
      const frame = await client.next('message.create', (d) => (d.message as { id: string }).id === sent.id);
      expect(frame.d.message).toEqual(sent);
    }

    await service.call('PATCH', `/messages/${sent.id}`, {
      token: member.token,
      body: { content: 'исправлено' },
    });
    await ownerClient.next(
      'message.update',
      (d) => (d.message as { content: string }).content === 'исправлено',
    );
    await service.call('PUT', `/channels/${server.generalId}/messages/${sent.id}/pin`, {
      token: owner.token,
    });
    const pin = await memberClient.next('message.pin');
    expect(pin.d.pinned_message).toMatchObject({ message_id: sent.id, content: 'исправлено' });
    await service.call('DELETE', `/channels/${server.generalId}/messages/${sent.id}/pin`, {
      token: owner.token,
    });
    expect((await memberClient.next('message.unpin')).d).toEqual({
      channel_id: server.generalId,
      message_id: sent.id,
    });
    await service.call('DELETE', `/messages/${sent.id}`, { token: member.token });
    const deleted = await ownerClient.next('message.delete');
    expect(deleted.d.message).toMatchObject({ id: sent.id, channel_id: server.generalId });

    await settle();
    expect(outsiderClient.ops().filter((op) => op.startsWith('message.'))).toEqual([]);
  });

  it('announces typing to the other readers but not to the typer', async () => {
    const [ownerClient, memberClient] = await Promise.all([connect(owner), connect(member)]);
    await service.call('POST', `/channels/${server.generalId}/typing`, { token: member.token });
    const typing = await ownerClient.next('typing.start');
    expect(typing.d).toEqual({ channel_id: server.generalId, user_id: member.id, username: 'Member' });
    await settle();
    expect(memberClient.ops()).not.toContain('typing.start');
  });

  it('passes one typing frame of a flood from one user in one channel', async () => {
    const memberClient = await connect(member);
    for (let round = 0; round < 5; round += 1) {
      await service.call('POST', `/channels/${server.generalId}/typing`, { token: owner.token });
    }
    await memberClient.next('typing.start');
    await settle();
    expect(memberClient.ops().filter((op) => op === 'typing.start')).toHaveLength(1);
  });

  it('keeps frames of a private channel from members without its role', async () => {
    const ownerClient = await connect(owner);
    const memberClient = await connect(member);
    const role = (
      await service.call('POST', `/servers/${server.id}/roles`, { token: owner.token, body: { name: 'vip' } })
    ).json();
    const secret = (
      await service.call('POST', `/servers/${server.id}/channels`, {
        token: owner.token,
        body: { name: 'секрет', channel_type: 'text', allowed_role_ids: [role.id] },
      })
    ).json();
    await service.call('POST', `/channels/${secret.id}/messages`, {
      token: owner.token,
      body: { content: 'тсс' },
    });
    await ownerClient.next(
      'message.create',
      (d) => (d.message as { channel_id: string }).channel_id === secret.id,
    );
    await settle();
    expect(
      memberClient.frames.some(
        (frame) => (frame.d.message as { channel_id?: string })?.channel_id === secret.id,
      ),
    ).toBe(false);
  });
});

describe('presence', () => {
  it('sends the first and the last of a burst of updates, never one in between', async () => {
    const memberClient = await connect(member);
    for (const game of ['Шахматы', 'Шашки', 'Го']) {
      await service.call('POST', '/users/@me/presence', {
        token: owner.token,
        body: { activity_name: game, streaming: false, status: 'online' },
      });
    }
    await memberClient.next('presence.update', (d) => d.activity_name === 'Го');
    const games = memberClient.frames
      .filter((frame) => frame.op === 'presence.update' && frame.d.user_id === owner.id)
      .map((frame) => frame.d.activity_name);
    expect(games).toEqual(['Шахматы', 'Го']);
  });

  it('announces the first connection and the last disconnection to co-members only', async () => {
    const ownerClient = await connect(owner);
    const outsiderClient = await connect(outsider);
    const first = await GatewayClient.connect(baseUrl, member.token);
    const second = await GatewayClient.connect(baseUrl, member.token);
    const online = await ownerClient.next(
      'presence.online',
      (d) => d.user_id === member.id && d.online === true,
    );
    await first.close();
    // Only frames after the announcement count: an earlier test's disconnection may arrive late.
    const later = ownerClient.frames.slice(ownerClient.frames.indexOf(online) + 1);
    expect(later.filter((frame) => frame.d.user_id === member.id)).toEqual([]);
    await second.close();
    await ownerClient.next('presence.online', (d) => d.user_id === member.id && d.online === false);
    await settle();
    expect(outsiderClient.ops()).not.toContain('presence.online');
  });

  it('sends presence.update after an update, and nothing about connections while the user appears offline', async () => {
    const ownerClient = await connect(owner);
    await service.call('POST', '/users/@me/presence', {
      token: member.token,
      body: { activity_name: 'Шахматы', streaming: false, status: 'offline' },
    });
    const update = await ownerClient.next('presence.update', (d) => d.user_id === member.id);
    expect(update.d).toEqual({
      user_id: member.id,
      activity_name: null,
      streaming: false,
      status: 'offline',
    });
    const memberClient = await connect(member);
    await settle();
    await memberClient.close();
    expect(
      ownerClient.frames.filter((frame) => frame.op === 'presence.online' && frame.d.user_id === member.id),
    ).toEqual([]);
    await service.call('POST', '/users/@me/presence', {
      token: member.token,
      body: { activity_name: null, streaming: false, status: 'online' },
    });
  });
});

describe('verification badges', () => {
  it('sends user.verified and server.verified when the flags change, and nothing when they stay', async () => {
    const memberClient = await connect(member);
    await service.call('PUT', `/dev/users/${owner.id}/verified`, {
      token: owner.token,
      body: { verified: true },
    });
    expect((await memberClient.next('user.verified')).d).toEqual({ user_id: owner.id, verified: true });
    await service.call('PUT', `/dev/servers/${server.id}/verified`, {
      token: owner.token,
      body: { verified: true },
    });
    expect((await memberClient.next('server.verified')).d).toEqual({ server_id: server.id, verified: true });
    await service.call('PUT', `/dev/users/${owner.id}/verified`, {
      token: owner.token,
      body: { verified: true },
    });
    await settle();
    expect(memberClient.ops().filter((op) => op.endsWith('.verified'))).toHaveLength(2);
    const profile = (await service.call('GET', `/users/${owner.id}`)).json();
    expect(profile).toMatchObject({ verified: true });
    expect(profile).not.toHaveProperty('email');
  });
});

describe('development badge routes', () => {
  it.each([
    ['another user', () => `/dev/users/${owner.id}/verified`, 'Можно менять только свою отметку'],
    ['a server the caller does not own', () => `/dev/servers/${server.id}/verified`, 'владелец'],
  ])('refuses marking %s and sends nothing', async (_case, path, message) => {
    const ownerClient = await connect(owner);
    const response = await service.call('PUT', path(), { token: member.token, body: { verified: false } });
    expect(response.statusCode).toBe(403);
    expect(errorOf(response)).toContain(message);
    await settle();
    expect(ownerClient.ops().filter((op) => op.endsWith('.verified'))).toEqual([]);
  });

  it('exist only in development mode', async () => {
    const production = await startTestService({ devMode: false });
    const call = (target: TestService) =>
      target.call('PUT', `/dev/users/${member.id}/verified`, { body: { verified: true } });
    try {
      expect((await call(production)).statusCode).toBe(404);
      expect((await call(service)).statusCode).toBe(401);
    } finally {
      await production.close();
    }
  });
});

describe('ended sessions', () => {
  it('closes the connections of a session revoked from another device, and keeps the others', async () => {
    const user = await service.signUp('Device');
    const other = (
      await service.call('POST', '/auth/login', { body: { email: user.email, password: user.password } })
    ).json();
    const kept = await connect(user);
    const revoked = await GatewayClient.connect(baseUrl, other.access_token);
    clients.push(revoked);
    const closed = new Promise<number>((resolve) => revoked.socket.once('close', (code) => resolve(code)));
    await service.call('DELETE', '/auth/sessions', {
      token: user.token,
      body: { refresh_token: user.refreshToken },
    });
    expect(await closed).toBe(1008);
    await settle();
    expect(kept.socket.readyState).toBe(WebSocket.OPEN);
  });
});
