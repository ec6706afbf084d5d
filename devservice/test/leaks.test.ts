import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { serverWith } from './support/fixtures.js';
import { startWithUser, type TestService, type TestUser } from './support/harness.js';
import { GatewayClient } from './support/socket.js';

let service: TestService;
let owner: TestUser;

beforeAll(async () => {
  ({ service, user: owner } = await startWithUser('Owner', {}, { network: true }));
});
afterAll(() => service.close());

const closeCode = (client: GatewayClient) =>
  new Promise<number>((resolve) => client.socket.once('close', (code) => resolve(code)));

const signIn = async (user: TestUser) =>
  (
    await service.call('POST', '/auth/login', { body: { email: user.email, password: user.password } })
  ).json();

describe('what frames and answers give away', () => {
  it('takes as long to refuse an unknown e-mail at sign-in as a wrong password', async () => {
    const user = await service.signUp('Timing');
    const timeOf = async (email: string) => {
      const started = performance.now();
      const answer = await service.call('POST', '/auth/login', {
        body: { email, password: 'не тот пароль' },
      });
      expect(answer.statusCode).toBe(400);
      return performance.now() - started;
    };
    const median = (values: number[]) => values.sort((a, b) => a - b)[Math.floor(values.length / 2)]!;
    const known: number[] = [];
    const unknown: number[] = [];
    // Interleaved, so a busy moment of the machine falls on both sides alike.
    for (let round = 0; round < 5; round += 1) {
      known.push(await timeOf(user.email));
      unknown.push(await timeOf(`nobody${round}@example.test`));
    }
    // Hashing a password takes tens of milliseconds and a missed look-up well under one: an unknown
    // e-mail answered without hashing would come out many times faster, whatever the machine's load.
    expect(median(unknown)).toBeGreaterThan(median(known) / 3);
  });

  it('sends a delete frame with the id and channel only, never the deleted text', async () => {
    const reader = await service.signUp('Reader');
    const server = await serverWith(service, owner, [reader]);
    const posted = (
      await service.call('POST', `/channels/${server.generalId}/messages`, {
        token: owner.token,
        body: { content: 'секрет, который удалят' },
      })
    ).json();
    const client = await GatewayClient.connect(service.baseUrl, reader.token);
    await service.call('DELETE', `/messages/${posted.id}`, { token: owner.token });
    const frame = await client.next('message.delete');
    expect(frame.d).toEqual({ message: { id: posted.id, channel_id: server.generalId } });
    await client.close();
  });
});

describe('connections of ended sessions', () => {
  it('signs out other devices and their connections when the password changes, keeping this one', async () => {
    const user = await service.signUp('Changer');
    const other = await signIn(user);
    const otherClient = await GatewayClient.connect(service.baseUrl, other.access_token);
    const closed = closeCode(otherClient);
    const changed = await service.call('PATCH', '/auth/password', {
      token: user.token,
      body: { current_password: user.password, new_password: 'a new password' },
    });
    expect(changed.statusCode).toBe(204);
    expect(await closed).toBe(1008);
    expect((await service.call('GET', '/users/@me', { token: other.access_token })).statusCode).toBe(401);
    expect((await service.call('GET', '/users/@me', { token: user.token })).statusCode).toBe(200);
  });

  it('ends a connection once its session has expired, and purges the expired rows', async () => {
    const user = await service.signUp('Expiring');
    const client = await GatewayClient.connect(service.baseUrl, user.token);
    const closed = closeCode(client);
    service.sql(
      "UPDATE auth_sessions SET expires_at = '2000-01-01T00:00:00.000Z' WHERE user_id = ?",
      user.id,
    );
    service.sql(
      "INSERT INTO password_resets (token_hash, user_id, expires_at) VALUES ('old', ?, '2000-01-01T00:00:00.000Z')",
      user.id,
    );
    service.app.sweepSessions();
    expect(await closed).toBe(1008);
    expect(service.row('SELECT COUNT(*) AS n FROM auth_sessions WHERE user_id = ?', user.id)).toEqual({
      n: 0,
    });
    expect(service.row('SELECT COUNT(*) AS n FROM password_resets WHERE user_id = ?', user.id)).toEqual({
      n: 0,
    });
  });
});
