import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { errorOf, serverWith } from './support/fixtures.js';
import { startTestService, type TestService, type TestUser } from './support/harness.js';

// What one user can make the service hold or send, over real HTTP and WebSocket.
let service: TestService;

beforeAll(async () => {
  service = await startTestService({}, { network: true });
});
afterAll(() => service.close());

const FACES = [...'😀😁😂🤣😃😄😅😆😉😊😋😎😍😘🥰😗😙😚🙂🤗'];

describe('reactions on one message', () => {
  it('holds 20 distinct emoji, refuses a 21st in Russian, and still takes more of those 20', async () => {
    const [owner, other] = await Promise.all([service.signUp('Owner'), service.signUp('Other')]);
    const server = await serverWith(service, owner, [other]);
    const message = (
      await service.call('POST', `/channels/${server.generalId}/messages`, {
        token: owner.token,
        body: { content: 'реакции' },
      })
    ).json();
    const react = (user: TestUser, emoji: string) =>
      service.call(
        'PUT',
        `/channels/${server.generalId}/messages/${message.id}/reactions/${encodeURIComponent(emoji)}`,
        { token: user.token },
      );
    for (const face of FACES) expect((await react(owner, face)).statusCode).toBe(200);
    const refused = await react(other, '👍');
    expect(refused.statusCode).toBe(400);
    expect(errorOf(refused)).toBe('У сообщения может быть не больше 20 разных реакций');
    const joined = await react(other, FACES[0]!);
    expect(joined.statusCode).toBe(200);
    expect(joined.json()).toHaveLength(20);
    expect(joined.json()[0]).toMatchObject({ emoji_name: FACES[0], count: 2, reacted_by_me: true });
  });
});

describe('naming everyone', () => {
  it('costs one row however many read, and counts once for each reader until they write', async () => {
    const [owner, ...readers] = await Promise.all(
      ['Owner', 'Anna', 'Boris', 'Vera'].map((name) => service.signUp(name)),
    );
    const server = await serverWith(service, owner!, readers);
    const post = (user: TestUser, content: string) =>
      service.call('POST', `/channels/${server.generalId}/messages`, {
        token: user.token,
        body: { content },
      });
    for (const content of ['@everyone сбор', '@here и ещё <@' + readers[0]!.id + '>']) {
      expect((await post(owner!, content)).statusCode).toBe(200);
    }
    const rows = service.row<{ n: number }>(
      'SELECT COUNT(*) AS n FROM unread_mentions WHERE channel_id = ?',
      server.generalId,
    )!.n;
    expect(rows).toBe(0);
    const counts = async (user: TestUser) =>
      (await service.call('GET', '/users/@me/mentions', { token: user.token })).json();
    for (const reader of readers)
      expect(await counts(reader)).toEqual([{ channel_id: server.generalId, count: 2 }]);
    expect(await counts(owner!)).toEqual([]);

    expect((await post(readers[1]!, 'прочитал')).statusCode).toBe(200);
    expect(await counts(readers[1]!)).toEqual([]);
    expect(await counts(readers[2]!)).toEqual([{ channel_id: server.generalId, count: 2 }]);

    // A member who joins later has nothing unread from before.
    const late = await service.signUp('Late');
    const invite = (
      await service.call('POST', `/servers/${server.id}/invites`, { token: owner!.token, body: {} })
    ).json();
    expect(
      (await service.call('POST', `/invites/${invite.code}/join`, { token: late.token })).statusCode,
    ).toBe(200);
    expect(await counts(late)).toEqual([]);
  });
});

describe('what one user or server may create', () => {
  it.each([
    [
      'a 101st server',
      (user: TestUser) => {
        for (let index = 0; index < 100; index += 1) {
          service.sql(
            `INSERT INTO servers (id, name, slug, owner_id, created_at) VALUES (?, 'x', ?, ?, '2026-01-01');`,
            `${user.id}-s${index}`,
            `${user.id}-s${index}`,
            user.id,
          );
          service.sql(
            `INSERT INTO members (server_id, user_id, joined_at) VALUES (?, ?, '2026-01-01')`,
            `${user.id}-s${index}`,
            user.id,
          );
        }
        return service.call('POST', '/servers', { token: user.token, body: { name: 'Ещё один' } });
      },
      'Можно состоять не больше чем в 100 серверах',
    ],
    [
      'a 501st channel',
      async (user: TestUser) => {
        const server = await serverWith(service, user);
        for (let index = 1; index < 500; index += 1) {
          service.sql(
            `INSERT INTO channels (id, server_id, name, channel_type, position, created_at)
             VALUES (?, ?, 'к', 'text', ?, '2026-01-01')`,
            `${server.id}-c${index}`,
            server.id,
            index,
          );
        }
        return service.call('POST', `/servers/${server.id}/channels`, {
          token: user.token,
          body: { name: 'лишний' },
        });
      },
      'На сервере может быть не больше 500 каналов',
    ],
    [
      'a 251st role',
      async (user: TestUser) => {
        const server = await serverWith(service, user);
        for (let index = 1; index < 250; index += 1) {
          service.sql(
            `INSERT INTO roles (id, server_id, name, position, permissions) VALUES (?, ?, 'р', ?, 0)`,
            `${server.id}-r${index}`,
            server.id,
            index,
          );
        }
        return service.call('POST', `/servers/${server.id}/roles`, {
          token: user.token,
          body: { name: 'лишняя' },
        });
      },
      'На сервере может быть не больше 250 ролей',
    ],
    [
      'a 1001st invite',
      async (user: TestUser) => {
        const server = await serverWith(service, user);
        for (let index = 1; index < 1000; index += 1) {
          service.sql(
            `INSERT INTO invites (code, server_id, creator_id, created_at) VALUES (?, ?, ?, '2026-01-01')`,
            `${server.id}-i${index}`,
            server.id,
            `someone-${index}`,
          );
        }
        const member = await service.signUp('Member');
        service.sql(
          `INSERT INTO members (server_id, user_id, joined_at) VALUES (?, ?, '2026-01-01')`,
          server.id,
          member.id,
        );
        return service.call('POST', `/servers/${server.id}/invites`, { token: member.token, body: {} });
      },
      'У сервера может быть не больше 1000 приглашений',
    ],
    [
      'a 101st group conversation',
      async (user: TestUser) => {
        const friend = await service.signUp('Friend');
        const request = (
          await service.call('POST', '/users/@me/friend-requests', {
            token: user.token,
            body: { user_id: friend.id },
          })
        ).json();
        await service.call('POST', `/users/@me/friend-requests/${request.id}/accept`, {
          token: friend.token,
        });
        for (let index = 0; index < 100; index += 1) {
          service.sql(
            `INSERT INTO dm_channels (id, kind, name, last_activity_at, created_at) VALUES (?, 'group', 'г', '2026-01-01', '2026-01-01')`,
            `${user.id}-g${index}`,
          );
          service.sql(
            `INSERT INTO dm_members (dm_id, user_id) VALUES (?, ?)`,
            `${user.id}-g${index}`,
            user.id,
          );
        }
        return service.call('POST', '/users/@me/group-dms', {
          token: user.token,
          body: { name: 'лишняя', member_ids: [friend.id] },
        });
      },
      'Можно состоять не больше чем в 100 групповых чатах',
    ],
  ])('refuses %s in Russian', async (_case, attempt, refusal) => {
    const user = await service.signUp('Maker');
    const refused = await attempt(user);
    expect(refused.statusCode).toBe(400);
    expect(errorOf(refused)).toBe(refusal);
  });

  it('hands a member asking again the same invite, so asking cannot use the server’s invites up', async () => {
    const owner = await service.signUp('Owner');
    const server = await serverWith(service, owner);
    const ask = async () =>
      (await service.call('POST', `/servers/${server.id}/invites`, { token: owner.token, body: {} })).json()
        .code;
    const first = await ask();
    expect(await ask()).toBe(first);
  });
});
