import { existsSync } from 'node:fs';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, it, vi } from 'vitest';
import { buildService } from '../src/app.js';
import { defaultLimits } from '../src/config.js';
import { serverWith, type ServerFixture } from './support/fixtures.js';
import { startTestService, type TestService, type TestUser } from './support/harness.js';

const HOUR = 60 * 60 * 1000;
const QUOTA = 64 * 1024;
const LONG_AGO = '2000-01-01T00:00:00.000Z';

let service: TestService;
let owner: TestUser;
let friend: TestUser;
let server: ServerFixture;
let dmId: string;

beforeAll(async () => {
  service = await startTestService(
    { limits: { ...defaultLimits(true), uploadQuotaBytes: QUOTA, uploadGraceMs: HOUR } },
    { network: true },
  );
  owner = await service.signUp('Owner');
  friend = await service.signUp('Friend');
  server = await serverWith(service, owner);
  const now = new Date().toISOString();
  service.sql(
    'INSERT INTO friendships (user_id, friend_id, created_at) VALUES (?, ?, ?)',
    owner.id,
    friend.id,
    now,
  );
  service.sql(
    'INSERT INTO friendships (user_id, friend_id, created_at) VALUES (?, ?, ?)',
    friend.id,
    owner.id,
    now,
  );
  const dm = await service.call('POST', '/users/@me/dms', {
    token: owner.token,
    body: { friend_id: friend.id },
  });
  dmId = dm.json().id;
});
afterAll(() => service.close());

/** Uploads a small picture and answers its name. */
async function upload(user: TestUser = owner, size = 100): Promise<string> {
  const response = await service.call('POST', '/uploads', {
    token: user.token,
    rawBody: Buffer.alloc(size, 1),
    contentType: 'image/png',
  });
  expect(response.statusCode).toBe(200);
  return (response.json().url as string).slice('/uploads/'.length);
}

/** The address the client stores: absolute, under the service's origin. */
const addressOf = (name: string) => `${service.baseUrl}/uploads/${name}`;

const age = (name: string) => service.sql('UPDATE uploads SET created_at = ? WHERE name = ?', LONG_AGO, name);

function isStored(name: string): boolean {
  const row = service.row('SELECT 1 AS n FROM uploads WHERE name = ?', name);
  const file = existsSync(join(service.config.dataDir, 'uploads', name));
  expect(file).toBe(row !== undefined);
  return file;
}

async function expectOk(response: Promise<{ statusCode: number; body: string }>): Promise<void> {
  const answered = await response;
  expect(answered.statusCode, answered.body).toBeLessThan(300);
}

const send = (path: string, body: unknown) =>
  expectOk(service.call('POST', path, { token: owner.token, body }));
const patch = (path: string, body: unknown) =>
  expectOk(service.call('PATCH', path, { token: owner.token, body }));

describe('the sweep of unlinked uploads', () => {
  // Places that need fuel levels to set through the API are written straight into the database.
  it.each<[string, (name: string) => Promise<void> | void]>([
    [
      'a message attachment',
      (name) =>
        send(`/channels/${server.generalId}/messages`, {
          content: '',
          attachments: [
            {
              file_name: 'кот.png',
              content_type: 'image/png',
              size_bytes: 100,
              storage_url: addressOf(name),
            },
          ],
        }),
    ],
    [
      'image markup in a message text',
      (name) =>
        send(`/channels/${server.generalId}/messages`, { content: `смотри ![кот](${addressOf(name)})` }),
    ],
    [
      'a path in a direct message',
      (name) => send(`/users/@me/dms/${dmId}/messages`, { content: `/uploads/${name}` }),
    ],
    ['an avatar', (name) => patch('/users/@me', { avatar_url: addressOf(name) })],
    ['a profile banner', (name) => patch('/users/@me', { banner_url: addressOf(name) })],
    ['a server icon', (name) => patch(`/servers/${server.id}`, { icon_url: addressOf(name) })],
    [
      'a channel cover',
      (name) =>
        service.sql('UPDATE channels SET cover_url = ? WHERE id = ?', addressOf(name), server.generalId),
    ],
    [
      'a channel topic',
      (name) => patch(`/channels/${server.generalId}`, { topic: `Правила: ${addressOf(name)}` }),
    ],
    [
      'a server emoji',
      (name) =>
        service.sql(
          `INSERT INTO server_emojis (id, server_id, name, image_url, creator_id, created_at)
           VALUES (?, ?, 'cat', ?, ?, ?)`,
          `emoji-${name}`,
          server.id,
          addressOf(name),
          owner.id,
          LONG_AGO,
        ),
    ],
    [
      'a server banner',
      (name) => service.sql('UPDATE servers SET banner_url = ? WHERE id = ?', addressOf(name), server.id),
    ],
    [
      'a server tag icon',
      (name) => service.sql('UPDATE servers SET tag_icon_url = ? WHERE id = ?', addressOf(name), server.id),
    ],
    [
      'a column of a table the sweep does not name',
      (name) => {
        service.sql('CREATE TABLE IF NOT EXISTS later_stickers (id TEXT, picture TEXT)');
        service.sql('INSERT INTO later_stickers VALUES (?, ?)', 'sticker', `{"src":"/uploads/${name}"}`);
      },
    ],
    [
      'a percent-escaped link',
      (name) =>
        send(`/channels/${server.generalId}/messages`, {
          content: `/uploads/%${name.charCodeAt(0).toString(16)}${name.slice(1)}`,
        }),
    ],
    [
      'a link that runs on past the name',
      (name) => send(`/channels/${server.generalId}/messages`, { content: `_/uploads/${name}_` }),
    ],
  ])('keeps an old upload linked from %s', async (_place, link) => {
    const name = await upload();
    await link(name);
    age(name);
    await service.app.sweepUploads();
    expect(isStored(name)).toBe(true);
    const served = await fetch(addressOf(name));
    expect(served.status).toBe(200);
  });

  it('removes an old upload nothing links to, file and row, and keeps a fresh one', async () => {
    const old = await upload();
    const fresh = await upload();
    age(old);
    // A link to a shorter name is a link to another file.
    await send(`/channels/${server.generalId}/messages`, { content: `/uploads/${old.slice(0, 20)}` });

    expect(await service.app.sweepUploads()).toEqual([old]);
    expect(isStored(old)).toBe(false);
    expect(isStored(fresh)).toBe(true);
    expect((await fetch(addressOf(old))).status).toBe(404);
  });

  it('removes the uploads of a message once it is deleted', async () => {
    const [shown, attached] = [await upload(), await upload()];
    const attachment = {
      file_name: 'a.png',
      content_type: 'image/png',
      size_bytes: 100,
      storage_url: addressOf(attached),
    };
    await send(`/channels/${server.generalId}/messages`, {
      content: `![](${addressOf(shown)})`,
      attachments: [attachment],
    });
    const sent = (
      await service.call('GET', `/channels/${server.generalId}/messages`, { token: owner.token })
    ).json();
    [shown, attached].forEach(age);
    const deleted = await service.call('DELETE', `/messages/${sent[0].id}`, { token: owner.token });
    expect(deleted.statusCode).toBe(204);

    expect((await service.app.sweepUploads()).sort()).toEqual([shown, attached].sort());
    expect([isStored(shown), isStored(attached)]).toEqual([false, false]);
  });

  it('gives the removed bytes back to the uploader’s quota', async () => {
    const uploader = await service.signUp('Quota');
    const filling = await upload(uploader, QUOTA);
    const refused = await service.call('POST', '/uploads', {
      token: uploader.token,
      rawBody: Buffer.alloc(10, 1),
      contentType: 'image/png',
    });
    expect(refused.statusCode).toBe(413);

    age(filling);
    await service.app.sweepUploads();
    await upload(uploader, 10);
  });

  it('sweeps when the service starts', async () => {
    const name = await upload();
    age(name);
    const restarted = await buildService(service.config);
    await restarted.close();
    await vi.waitFor(() => expect(isStored(name)).toBe(false));
  });
});
