import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import Database from 'better-sqlite3';
import { afterAll, afterEach, beforeAll, describe, expect, it, vi } from 'vitest';
import { openDatabase, type Db } from '../src/db/database.js';
import { keptRead } from '../src/db/keptReads.js';
import { Permission } from '../src/servers/permissions.js';
import { createRole, giveRole, serverWith } from './support/fixtures.js';
import { startWithUser, type TestService, type TestUser } from './support/harness.js';
import { GatewayClient, settle } from './support/socket.js';

describe('kept reads', () => {
  const folders: string[] = [];
  const databases: Db[] = [];
  afterEach(() => {
    databases.splice(0).forEach((db) => db.close());
    folders.splice(0).forEach((folder) => rmSync(folder, { recursive: true, force: true }));
  });

  function freshDatabase(): { db: Db; folder: string } {
    const folder = mkdtempSync(join(tmpdir(), 'velmora-kept-'));
    folders.push(folder);
    const db = openDatabase(folder);
    databases.push(db);
    db.prepare(
      `INSERT INTO users (id, username, discriminator, email, password_hash, created_at)
       VALUES ('u1', 'Анна', '0001', 'a@example.test', 'x', '2026-01-01T00:00:00.000Z')`,
    ).run();
    return { db, folder };
  }

  const countSessions = (db: Db) =>
    keptRead(db, 'sessions', 'count', () => db.prepare('SELECT COUNT(*) AS n FROM auth_sessions').get());

  const addSession = (db: Db, id: string) =>
    db
      .prepare(
        `INSERT INTO auth_sessions (id, user_id, refresh_hash, created_at, expires_at)
         VALUES (?, 'u1', ?, '2026-01-01T00:00:00.000Z', '2099-01-01T00:00:00.000Z')`,
      )
      .run(id, `hash-${id}`);

  it.each([
    ['an insert on the same connection', (db: Db) => addSession(db, 's2')],
    ['a delete that cascades from another table', (db: Db) => db.prepare('DELETE FROM users').run()],
    [
      'a commit of another connection',
      (_db: Db, folder: string) => {
        const other = new Database(join(folder, 'devservice.sqlite3'));
        other.prepare("DELETE FROM auth_sessions WHERE id = 's1'").run();
        other.close();
      },
    ],
  ])('answers afresh after %s', (_case, write) => {
    const { db, folder } = freshDatabase();
    addSession(db, 's1');
    expect(countSessions(db)).toEqual({ n: 1 });
    write(db, folder);
    expect(countSessions(db)).not.toEqual({ n: 1 });
  });

  it('keeps nothing read inside a transaction that is then rolled back', () => {
    const { db } = freshDatabase();
    expect(() =>
      db.transaction(() => {
        addSession(db, 's1');
        expect(countSessions(db)).toEqual({ n: 1 });
        throw new Error('refused');
      })(),
    ).toThrow('refused');
    expect(countSessions(db)).toEqual({ n: 0 });
  });

  it('keeps an answer while only other tables change', () => {
    const { db } = freshDatabase();
    const read = vi.fn(() => 'answer');
    keptRead(db, 'access', 'key', read);
    db.prepare("UPDATE users SET username = 'Анна Б' WHERE id = 'u1'").run();
    addSession(db, 's1');
    expect(keptRead(db, 'access', 'key', read)).toBe('answer');
    expect(read).toHaveBeenCalledTimes(1);
  });
});

describe('a request right after a change of rights or session', () => {
  let service: TestService;
  let owner: TestUser;

  beforeAll(async () => {
    ({ service, user: owner } = await startWithUser('Owner', {}, { network: true }));
  });
  afterAll(() => service.close());
  afterEach(() => vi.useRealTimers());

  async function memberWhoHasSent() {
    const member = await service.signUp('Member');
    const server = await serverWith(service, owner, [member]);
    const send = () =>
      service.call('POST', `/channels/${server.generalId}/messages`, {
        token: member.token,
        body: { content: 'привет' },
      });
    expect((await send()).statusCode).toBe(200);
    return { member, server, send };
  }

  const ownerCall = (method: string, path: string, body?: object) =>
    service.call(method, path, { token: owner.token, body });

  it.each([
    [
      'signing out',
      401,
      (member: TestUser) =>
        service.call('POST', '/auth/logout', {
          token: member.token,
          body: { refresh_token: member.refreshToken },
        }),
    ],
    [
      'being removed from the server',
      403,
      (member: TestUser, serverId: string) =>
        ownerCall('DELETE', `/servers/${serverId}/members/${member.id}`),
    ],
    [
      '@everyone losing the right to send',
      403,
      (_member: TestUser, serverId: string, everyoneRoleId: string) =>
        ownerCall('PATCH', `/servers/${serverId}/roles/${everyoneRoleId}`, {
          permissions: Permission.READ_MESSAGES | Permission.READ_MESSAGE_HISTORY,
        }),
    ],
    [
      'the channel being opened to one role only',
      404,
      async (_member: TestUser, serverId: string, _everyone: string, channelId: string) => {
        const roleId = await createRole(service, owner, serverId, Permission.SEND_MESSAGES);
        return ownerCall('PATCH', `/channels/${channelId}`, { allowed_role_ids: [roleId] });
      },
    ],
  ])('refuses the next send after %s (%i)', async (_case, status, change) => {
    const { member, server, send } = await memberWhoHasSent();
    const changed = await change(member, server.id, server.everyoneRoleId, server.generalId);
    expect(changed.statusCode).toBeLessThan(300);
    expect((await send()).statusCode).toBe(status);
  });

  // "@everyone" may only read, so the member's right to send comes from the one role given or taken.
  it.each([
    ['given', 'PUT', 403, 200],
    ['taken', 'DELETE', 200, 403],
  ])(
    'follows the role that lets a member send at the very next send once it is %s',
    async (_case, method, before, after) => {
      const { member, server, send } = await memberWhoHasSent();
      const sender = await createRole(service, owner, server.id, Permission.SEND_MESSAGES, 'пишущий');
      if (method === 'DELETE') await giveRole(service, owner, server.id, member, sender);
      const readOnly = await ownerCall('PATCH', `/servers/${server.id}/roles/${server.everyoneRoleId}`, {
        permissions: Permission.READ_MESSAGES | Permission.READ_MESSAGE_HISTORY,
      });
      expect(readOnly.statusCode).toBe(200);
      expect((await send()).statusCode).toBe(before);
      const changed = await ownerCall(method, `/servers/${server.id}/members/${member.id}/roles/${sender}`);
      expect(changed.statusCode).toBe(204);
      expect((await send()).statusCode).toBe(after);
    },
  );

  it('refuses a token at its expiry although nothing was written', async () => {
    const { send } = await memberWhoHasSent();
    vi.useFakeTimers({ toFake: ['Date'], now: Date.now() + 61 * 60 * 1000 });
    expect((await send()).statusCode).toBe(401);
  });

  it('stops sending a channel’s messages to a member as soon as it is hidden from them', async () => {
    const { member, server } = await memberWhoHasSent();
    const watcher = await GatewayClient.connect(service.baseUrl, member.token);
    const post = async (content: string) =>
      expect(
        (await ownerCall('POST', `/channels/${server.generalId}/messages`, { content })).statusCode,
      ).toBe(200);
    await post('видно');
    await watcher.next('message.create');
    const roleId = await createRole(service, owner, server.id, Permission.READ_MESSAGES);
    await ownerCall('PATCH', `/channels/${server.generalId}`, { allowed_role_ids: [roleId] });
    await post('скрыто');
    await settle();
    const seen = watcher.frames.filter((frame) => frame.op === 'message.create');
    expect(seen.map((frame) => (frame.d.message as { content: string }).content)).toEqual(['видно']);
    await watcher.close();
  });
});
