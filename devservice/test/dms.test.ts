import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { errorOf } from './support/fixtures.js';
import { startTestService, type TestService, type TestUser } from './support/harness.js';
import { GatewayClient, settle } from './support/socket.js';

let service: TestService;
let alice: TestUser;
let bob: TestUser;
let stranger: TestUser;

async function befriend(one: TestUser, other: TestUser): Promise<void> {
  const request = (
    await service.call('POST', '/users/@me/friend-requests', {
      token: one.token,
      body: { user_id: other.id },
    })
  ).json();
  await service.call('POST', `/users/@me/friend-requests/${request.id}/accept`, { token: other.token });
}

beforeAll(async () => {
  service = await startTestService();
  alice = await service.signUp('Alice');
  bob = await service.signUp('Bob');
  stranger = await service.signUp('Stranger');
  await befriend(alice, bob);
});
afterAll(() => service.close());

const openDm = (user: TestUser, friendId: string) =>
  service.call('POST', '/users/@me/dms', { token: user.token, body: { friend_id: friendId } });

describe('one-to-one conversations', () => {
  it('opens one conversation per pair, described by the other person', async () => {
    const fromAlice = (await openDm(alice, bob.id)).json();
    expect(fromAlice).toMatchObject({ kind: 'dm', friend_id: bob.id, friend_username: 'Bob' });
    const fromBob = (await openDm(bob, alice.id)).json();
    expect(fromBob).toMatchObject({ id: fromAlice.id, friend_id: alice.id });
    expect((await service.call('GET', '/users/@me/dms', { token: bob.token })).json()).toEqual([fromBob]);
  });

  it('refuses a conversation with someone who is not a friend', async () => {
    const response = await openDm(alice, stranger.id);
    expect(response.statusCode).toBe(403);
    expect(errorOf(response)).toBe('Написать можно только другу');
  });

  it('lists messages newest first, keeps a retried send single, and hides the conversation from outsiders', async () => {
    const dm = (await openDm(alice, bob.id)).json();
    const path = `/users/@me/dms/${dm.id}/messages`;
    const first = (
      await service.call('POST', path, { token: alice.token, body: { content: 'привет', client_nonce: 'a' } })
    ).json();
    const retried = (
      await service.call('POST', path, { token: alice.token, body: { content: 'привет', client_nonce: 'a' } })
    ).json();
    expect(retried.id).toBe(first.id);
    await service.call('POST', path, { token: bob.token, body: { content: 'и тебе', client_nonce: 'b' } });
    const listed = (await service.call('GET', path, { token: alice.token })).json();
    expect(listed.map((message: { content: string }) => message.content)).toEqual(['и тебе', 'привет']);
    expect(listed[1]).toEqual({
      id: first.id,
      author_id: alice.id,
      content: 'привет',
      created_at: expect.any(String),
    });
    expect((await service.call('GET', path, { token: stranger.token })).statusCode).toBe(404);
    expect(
      (await service.call('POST', path, { token: alice.token, body: { content: '  ' } })).statusCode,
    ).toBe(400);
  });

  it('refuses sending once either person blocked the other', async () => {
    const carol = await service.signUp('Carol');
    await befriend(alice, carol);
    const dm = (await openDm(alice, carol.id)).json();
    await service.call('POST', `/users/@me/blocks/${alice.id}`, { token: carol.token });
    const response = await service.call('POST', `/users/@me/dms/${dm.id}/messages`, {
      token: alice.token,
      body: { content: 'ау' },
    });
    expect(response.statusCode).toBe(403);
  });
});

describe('live delivery', () => {
  it('sends a new message once to every member of the conversation and to no one else', async () => {
    const baseUrl = await service.app.listen({ host: '127.0.0.1', port: 0 });
    const sockets = await Promise.all(
      [alice, bob, stranger].map((user) => GatewayClient.connect(baseUrl, user.token)),
    );
    const [aliceSocket, bobSocket, strangerSocket] = sockets;
    try {
      const dm = (await openDm(alice, bob.id)).json();
      const send = () =>
        service.call('POST', `/users/@me/dms/${dm.id}/messages`, {
          token: alice.token,
          body: { content: 'слышишь?', client_nonce: 'live' },
        });
      const sent = (await send()).json();
      await send();
      const isSent = (d: Record<string, unknown>) => (d.message as { id: string }).id === sent.id;
      expect((await bobSocket!.next('message.create', isSent)).d.message).toEqual({
        ...sent,
        channel_id: dm.id,
      });
      await aliceSocket!.next('message.create', isSent);
      await settle();
      expect(bobSocket!.ops().filter((op) => op === 'message.create')).toHaveLength(1);
      expect(strangerSocket!.ops()).not.toContain('message.create');
    } finally {
      await Promise.all(sockets.map((socket) => socket.close()));
    }
  });
});

describe('group conversations', () => {
  it('creates a group of friends', async () => {
    const group = await service.call('POST', '/users/@me/group-dms', {
      token: alice.token,
      body: { name: ' Компания ', member_ids: [bob.id] },
    });
    expect(group.json()).toEqual({ id: expect.any(String), kind: 'group', name: 'Компания' });
    const bobs = (await service.call('GET', '/users/@me/dms', { token: bob.token })).json();
    expect(bobs.map((dm: { id: string }) => dm.id)).toContain(group.json().id);
  });

  it.each([
    ['no friends', { name: 'Пусто', member_ids: [] }, 400],
    [
      'ten friends',
      { name: 'Много', member_ids: Array.from({ length: 10 }, (_unused, index) => `id-${index}`) },
      400,
    ],
    ['a non-friend', { name: 'Чужие', member_ids: ['stranger'] }, 403],
    ['a 65-character name', { name: 'я'.repeat(65), member_ids: ['bob'] }, 400],
  ])('refuses a group with %s', async (_case, body, status) => {
    const ids = body.member_ids.map((id) => (id === 'stranger' ? stranger.id : id === 'bob' ? bob.id : id));
    const response = await service.call('POST', '/users/@me/group-dms', {
      token: alice.token,
      body: { ...body, member_ids: ids },
    });
    expect(response.statusCode).toBe(status);
  });
});
