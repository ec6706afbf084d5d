import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { errorOf } from './support/fixtures.js';
import { startTestService, type TestService, type TestUser } from './support/harness.js';
import { GatewayClient, settle } from './support/socket.js';

let service: TestService;
let baseUrl: string;

beforeAll(async () => {
  service = await startTestService();
  baseUrl = await service.app.listen({ host: '127.0.0.1', port: 0 });
});
afterAll(() => service.close());

const requestFriend = (from: TestUser, body: object) =>
  service.call('POST', '/users/@me/friend-requests', { token: from.token, body });
const friendIds = async (user: TestUser) =>
  (await service.call('GET', '/users/@me/friends', { token: user.token }))
    .json()
    .map((friend: { id: string }) => friend.id);
const requestsOf = async (user: TestUser) =>
  (await service.call('GET', '/users/@me/friend-requests', { token: user.token })).json();

describe('friend requests', () => {
  it.each([
    ['name#digits', (to: TestUser) => ({ username: `${to.username}#${to.discriminator}` })],
    ['id', (to: TestUser) => ({ user_id: to.id })],
  ])(
    'sends by %s, notifies the recipient live and becomes a friendship on accept',
    async (_case, bodyFor) => {
      const alice = await service.signUp('Alice');
      const bob = await service.signUp('Bob');
      const bobClient = await GatewayClient.connect(baseUrl, bob.token);
      const sent = await requestFriend(alice, bodyFor(bob));
      expect(sent.statusCode).toBe(200);
      expect(sent.json()).toMatchObject({
        requester_id: alice.id,
        requester_username: 'Alice',
        recipient_id: bob.id,
        recipient_discriminator: bob.discriminator,
      });
      expect((await bobClient.next('friend.request')).d).toEqual({
        from_username: 'Alice',
        from_discriminator: alice.discriminator,
      });
      await bobClient.close();

      expect(await requestsOf(bob)).toEqual([sent.json()]);
      const accepted = await service.call('POST', `/users/@me/friend-requests/${sent.json().id}/accept`, {
        token: bob.token,
      });
      expect(accepted.json()).toEqual([expect.objectContaining({ id: alice.id, username: 'Alice' })]);
      expect(await friendIds(alice)).toEqual([bob.id]);
      expect(await requestsOf(alice)).toEqual([]);
    },
  );

  it('answers a request by e-mail alike for a known, an unknown and a refused address', async () => {
    const alice = await service.signUp('Alice');
    const bob = await service.signUp('Bob');
    const answers = [
      await requestFriend(alice, { email: bob.email.toUpperCase() }),
      await requestFriend(alice, { email: 'nobody-here@example.test' }),
      await requestFriend(alice, { email: bob.email }),
      await requestFriend(alice, { email: alice.email }),
    ];
    expect(answers.map((answer) => [answer.statusCode, answer.body])).toEqual(Array(4).fill([204, '']));
    expect(await requestsOf(bob)).toEqual([
      expect.objectContaining({ requester_id: alice.id, recipient_id: bob.id }),
    ]);
  });

  it('lets the recipient decline and the requester cancel, but not accept their own request', async () => {
    const alice = await service.signUp('Alice');
    const bob = await service.signUp('Bob');
    const first = (await requestFriend(alice, { user_id: bob.id })).json();
    const ownAccept = await service.call('POST', `/users/@me/friend-requests/${first.id}/accept`, {
      token: alice.token,
    });
    expect(ownAccept.statusCode).toBe(404);
    const declined = await service.call('DELETE', `/users/@me/friend-requests/${first.id}`, {
      token: bob.token,
    });
    expect(declined.json()).toEqual([]);
    const second = (await requestFriend(alice, { user_id: bob.id })).json();
    const cancelled = await service.call('DELETE', `/users/@me/friend-requests/${second.id}`, {
      token: alice.token,
    });
    expect(cancelled.json()).toEqual([]);
    expect(await requestsOf(bob)).toEqual([]);
  });

  it.each([
    ['oneself', 'self', 400, 'самого себя'],
    ['a duplicate', 'duplicate', 409, 'уже отправлена'],
    ['the other direction of a pending request', 'reverse', 409, 'примите'],
    ['a friend', 'friend', 409, 'уже друзья'],
    ['a user the requester blocked', 'blocking', 403, 'Нельзя'],
    ['an unknown name#digits', 'unknown', 404, 'не найден'],
  ])('refuses a request to %s', async (_case, situation, status, message) => {
    const alice = await service.signUp('Alice');
    const bob = await service.signUp('Bob');
    let body: object = { user_id: bob.id };
    if (situation === 'self') body = { user_id: alice.id };
    if (situation === 'duplicate') await requestFriend(alice, body);
    if (situation === 'reverse') await requestFriend(bob, { user_id: alice.id });
    if (situation === 'friend') {
      const request = (await requestFriend(bob, { user_id: alice.id })).json();
      await service.call('POST', `/users/@me/friend-requests/${request.id}/accept`, { token: alice.token });
    }
    if (situation === 'blocking')
      await service.call('POST', `/users/@me/blocks/${bob.id}`, { token: alice.token });
    if (situation === 'unknown') body = { username: 'Nobody#0000' };
    const response = await requestFriend(alice, body);
    expect(response.statusCode).toBe(status);
    expect(errorOf(response)).toContain(message);
  });
});

describe('a request to someone who blocked the requester', () => {
  it('answers like any other and stays pending for the requester, but never reaches the blocker', async () => {
    const alice = await service.signUp('Alice');
    const bob = await service.signUp('Bob');
    await service.call('POST', `/users/@me/blocks/${alice.id}`, { token: bob.token });
    const bobClient = await GatewayClient.connect(baseUrl, bob.token);
    const answers = [
      await requestFriend(alice, { user_id: bob.id }),
      await requestFriend(alice, { username: `Bob#${bob.discriminator}` }),
    ];
    expect(answers.map((answer) => answer.statusCode)).toEqual([200, 409]);
    expect(errorOf(answers[1]!)).toContain('уже отправлена');
    expect(await requestsOf(alice)).toEqual([answers[0]!.json()]);
    expect(await requestsOf(bob)).toEqual([]);
    const accepted = await service.call(
      'POST',
      `/users/@me/friend-requests/${answers[0]!.json().id}/accept`,
      {
        token: bob.token,
      },
    );
    expect(accepted.statusCode).toBe(404);
    await settle();
    expect(bobClient.frames.map((frame) => frame.op)).not.toContain('friend.request');
    bobClient.socket.close();
  });
});

describe('finding a user by name#digits', () => {
  it.each([
    ['the exact name', 'Мирон', 'Мирон', '7001', 200],
    ['the name in other letter case', 'Мирон', 'мИРОН', '7002', 200],
    ['a Latin name in other letter case', 'Miron', 'MIRON', '7003', 200],
    ['no one when two people share the name in other cases', 'Двойник', 'ДВОЙНИК', '7004', 404],
  ])('finds %s', async (_case, registered, typed, discriminator, status) => {
    const alice = await service.signUp('Alice');
    const target = await service.signUp(registered);
    await service.call('PATCH', '/users/@me', { token: target.token, body: { discriminator } });
    if (status === 404) {
      const twin = await service.signUp(registered.toLowerCase());
      await service.call('PATCH', '/users/@me', { token: twin.token, body: { discriminator } });
    }
    const response = await requestFriend(alice, { username: `${typed}#${discriminator}` });
    expect(response.statusCode).toBe(status);
    if (status === 200) expect(response.json().recipient_id).toBe(target.id);
  });
});

describe('removing a friend', () => {
  it('ends the friendship for both and answers the remaining friends', async () => {
    const alice = await service.signUp('Alice');
    const bob = await service.signUp('Bob');
    const request = (await requestFriend(alice, { user_id: bob.id })).json();
    await service.call('POST', `/users/@me/friend-requests/${request.id}/accept`, { token: bob.token });
    const remaining = await service.call('DELETE', `/users/@me/friends/${bob.id}`, { token: alice.token });
    expect(remaining.json()).toEqual([]);
    expect(await friendIds(bob)).toEqual([]);
  });
});

describe('blocks', () => {
  it('ends the friendship and pending requests, and unblocking restores nothing but the right to ask', async () => {
    const alice = await service.signUp('Alice');
    const bob = await service.signUp('Bob');
    const carol = await service.signUp('Carol');
    const request = (await requestFriend(alice, { user_id: bob.id })).json();
    await service.call('POST', `/users/@me/friend-requests/${request.id}/accept`, { token: bob.token });
    await requestFriend(carol, { user_id: alice.id });
    await service.call('POST', `/users/@me/blocks/${carol.id}`, { token: alice.token });
    const blocked = await service.call('POST', `/users/@me/blocks/${bob.id}`, { token: alice.token });
    expect(blocked.json()).toEqual([
      { id: carol.id, username: 'Carol', discriminator: carol.discriminator },
      { id: bob.id, username: 'Bob', discriminator: bob.discriminator },
    ]);
    expect((await service.call('GET', '/users/@me/blocks', { token: alice.token })).json()).toEqual(
      blocked.json(),
    );
    expect(await friendIds(alice)).toEqual([]);
    expect(await friendIds(bob)).toEqual([]);
    expect(await requestsOf(alice)).toEqual([]);

    const unblocked = await service.call('DELETE', `/users/@me/blocks/${bob.id}`, { token: alice.token });
    expect(unblocked.json()).toHaveLength(1);
    expect(await friendIds(alice)).toEqual([]);
    expect((await requestFriend(bob, { user_id: alice.id })).statusCode).toBe(200);
  });

  it('lists online friends only while they are connected and not invisible', async () => {
    const alice = await service.signUp('Alice');
    const bob = await service.signUp('Bob');
    const request = (await requestFriend(alice, { user_id: bob.id })).json();
    await service.call('POST', `/users/@me/friend-requests/${request.id}/accept`, { token: bob.token });
    const online = async () =>
      (await service.call('GET', '/users/@me/friends/online', { token: alice.token })).json();
    expect(await online()).toEqual([]);
    const bobClient = await GatewayClient.connect(baseUrl, bob.token);
    expect(await online()).toEqual([bob.id]);
    await service.call('POST', '/users/@me/presence', {
      token: bob.token,
      body: { status: 'offline', streaming: false },
    });
    expect(await online()).toEqual([]);
    await bobClient.close();
  });
});

describe('presence among friends', () => {
  it('tells a friend who shares no server, and no stranger, about connections and updates', async () => {
    const alice = await service.signUp('Alice');
    const bob = await service.signUp('Bob');
    const carol = await service.signUp('Carol');
    const request = (await requestFriend(alice, { user_id: bob.id })).json();
    await service.call('POST', `/users/@me/friend-requests/${request.id}/accept`, { token: bob.token });
    const aliceClient = await GatewayClient.connect(baseUrl, alice.token);
    const carolClient = await GatewayClient.connect(baseUrl, carol.token);
    const bobClient = await GatewayClient.connect(baseUrl, bob.token);
    await aliceClient.next('presence.online', (d) => d.user_id === bob.id && d.online === true);
    await service.call('POST', '/users/@me/presence', {
      token: bob.token,
      body: { activity_name: 'Dota 2', streaming: true, status: 'dnd' },
    });
    const update = await aliceClient.next('presence.update', (d) => d.user_id === bob.id);
    expect(update.d).toEqual({ user_id: bob.id, activity_name: 'Dota 2', streaming: true, status: 'dnd' });
    await bobClient.close();
    await aliceClient.next('presence.online', (d) => d.user_id === bob.id && d.online === false);
    await settle();
    expect(carolClient.ops().filter((op) => op.startsWith('presence.'))).toEqual([]);
    await Promise.all([aliceClient.close(), carolClient.close()]);
  });
});
