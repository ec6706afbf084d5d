import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { screenQuality } from '../src/channels/media.js';
import { Permission } from '../src/servers/permissions.js';
import { createRole, errorOf, giveRole, serverWith, uploadFile } from './support/fixtures.js';
import { startWithUser, type TestService, type TestUser } from './support/harness.js';

let service: TestService;
let owner: TestUser;

beforeAll(async () => {
  ({ service, user: owner } = await startWithUser('Owner', { freeFuelUnits: 60 }));
});
afterAll(() => service.close());

const addFuel = (user: TestUser, serverId: string, count: number) =>
  service.call('POST', `/servers/${serverId}/fuel`, { token: user.token, body: { count } });

describe('fuel levels', () => {
  it.each([
    [1, { level: 0, units_to_next_level: 1, emoji_slots: 0, tag_unlocked: false }],
    [2, { level: 1, units_to_next_level: 5, emoji_slots: 2, animated_icon_unlocked: false }],
    [7, { level: 2, units_to_next_level: 7, emoji_slots: 4 }],
    [13, { level: 2, units_to_next_level: 1 }],
    [14, { level: 3, emoji_slots: 8, animated_icon_unlocked: true, tag_unlocked: false }],
    [22, { level: 4, emoji_slots: 10, tag_unlocked: true, tag_icon_unlocked: false }],
    [32, { level: 5, emoji_slots: 12, tag_icon_unlocked: true }],
    [45, { level: 6, units_to_next_level: null, emoji_slots: 14 }],
    [50, { level: 6, units_to_next_level: null }],
  ])('%i units give %o', async (units, expected) => {
    const server = await serverWith(service, owner);
    const answer = (await addFuel(owner, server.id, units)).json();
    expect(answer).toMatchObject({ units, my_units: units, ...expected });
    await service.call('DELETE', `/servers/${server.id}/fuel`, {
      token: owner.token,
      body: { count: units },
    });
  });

  it('gives each user a limited pool of free units and lets them take units back', async () => {
    const member = await service.signUp('Member');
    const server = await serverWith(service, owner, [member]);
    const fuel = async () =>
      (await service.call('GET', `/servers/${server.id}/fuel`, { token: member.token })).json();
    expect((await fuel()).my_free_units).toBe(60);
    expect((await addFuel(member, server.id, 61)).statusCode).toBe(400);
    await addFuel(member, server.id, 60);
    const over = await addFuel(member, server.id, 1);
    expect(over.statusCode).toBe(400);
    expect(errorOf(over)).toContain('свободных единиц');
    const back = await service.call('DELETE', `/servers/${server.id}/fuel`, {
      token: member.token,
      body: { count: 1 },
    });
    expect(back.json()).toMatchObject({ my_units: 59, my_free_units: 1, units: 59 });
    const tooMany = await service.call('DELETE', `/servers/${server.id}/fuel`, {
      token: member.token,
      body: { count: 60 },
    });
    expect(tooMany.statusCode).toBe(400);
  });
});

async function upload(user: TestUser, contentType: string, size: number): Promise<string> {
  const response = await service.call('POST', '/uploads', {
    token: user.token,
    rawBody: Buffer.alloc(size, 1),
    contentType,
  });
  return response.json().url;
}

describe('server emoji', () => {
  let emojiUrl: string;
  beforeAll(async () => {
    emojiUrl = await upload(owner, 'image/png', 100);
  });

  const create = (user: TestUser, serverId: string, name: string, imageUrl = emojiUrl) =>
    service.call('POST', `/servers/${serverId}/emojis`, {
      token: user.token,
      body: { name, image_url: imageUrl },
    });

  it.each([
    ['an own upload as a path', 204, () => upload(owner, 'image/webp', 256 * 1024)],
    ['an own upload as a URL of the service', 204, async () => `http://localhost:80${emojiUrl}`],
    ['a GIF', 204, () => upload(owner, 'image/gif', 1000)],
    ['a picture elsewhere', 400, async () => 'https://cdn.example/parrot.png'],
    ['an own upload under another address', 400, async () => `https://cdn.example${emojiUrl}`],
    ['a path to no upload', 400, async () => '/uploads/abcdefghijklmnopqrstuvwx'],
    ['an upload that is not a picture', 400, () => upload(owner, 'text/plain', 100)],
    ['a picture over 256 KB', 400, () => upload(owner, 'image/png', 256 * 1024 + 1)],
  ])('answers an emoji from %s with %i', async (_case, status, imageUrlFor) => {
    const server = await serverWith(service, owner);
    await addFuel(owner, server.id, 2);
    const response = await create(owner, server.id, 'pic', await imageUrlFor());
    expect(response.statusCode).toBe(status);
    if (status === 400) expect(errorOf(response)).toMatch(/^(Загрузите|Картинка эмодзи)/);
  });

  it("refuses with 422 once the level's slots are full", async () => {
    const owner = await service.signUp('Owner');
    const server = await serverWith(service, owner);
    expect((await create(owner, server.id, 'zero')).statusCode).toBe(422);
    await addFuel(owner, server.id, 2);
    expect((await create(owner, server.id, 'one')).statusCode).toBe(204);
    expect((await create(owner, server.id, 'two')).statusCode).toBe(204);
    const full = await create(owner, server.id, 'three');
    expect(full.statusCode).toBe(422);
    expect(errorOf(full)).toContain('слотов');
    const listed = (await service.call('GET', `/servers/${server.id}/emojis`, { token: owner.token })).json();
    expect(listed.map((emoji: { name: string }) => emoji.name)).toEqual(['one', 'two']);
    await service.call('DELETE', `/servers/${server.id}/emojis/${listed[0].id}`, { token: owner.token });
    expect((await create(owner, server.id, 'three')).statusCode).toBe(204);
  });

  it.each([
    ['a one-letter name', 'a', 400],
    ['upper case', 'Party', 400],
    ['a taken name', 'taken', 409],
  ])('refuses %s', async (_case, name, status) => {
    const owner = await service.signUp('Owner');
    const server = await serverWith(service, owner);
    await addFuel(owner, server.id, 14);
    await create(owner, server.id, 'taken');
    expect((await create(owner, server.id, name)).statusCode).toBe(status);
  });

  it('needs MANAGE_SERVER to add emoji', async () => {
    const owner = await service.signUp('Owner');
    const member = await service.signUp('Member');
    const server = await serverWith(service, owner, [member]);
    await addFuel(owner, server.id, 14);
    expect((await create(member, server.id, 'mine')).statusCode).toBe(403);
    const role = await createRole(service, owner, server.id, Permission.MANAGE_SERVER);
    await giveRole(service, owner, server.id, member, role);
    expect((await create(member, server.id, 'mine')).statusCode).toBe(204);
  });

  it('keeps an animated icon until level 3', async () => {
    const owner = await service.signUp('Owner');
    const server = await serverWith(service, owner);
    const spinning = await uploadFile(service, owner, 'image/gif');
    const setIcon = () =>
      service.call('PATCH', `/servers/${server.id}`, { token: owner.token, body: { icon_url: spinning } });
    expect((await setIcon()).statusCode).toBe(403);
    await addFuel(owner, server.id, 14);
    expect((await setIcon()).statusCode).toBe(200);
  });

  it('raises screen quality to 720p from level 1', async () => {
    const owner = await service.signUp('Owner');
    const server = await serverWith(service, owner);
    const voice = (
      await service.call('POST', `/servers/${server.id}/channels`, {
        token: owner.token,
        body: { name: 'голос', channel_type: 'voice' },
      })
    ).json();
    await addFuel(owner, server.id, 2);
    const screen = (
      await service.call('POST', `/channels/${voice.id}/screen-token`, { token: owner.token })
    ).json();
    expect(screen).toMatchObject({ max_height: 720, max_fps: 30 });
  });
});

describe('catalogue', () => {
  it('lists discoverable servers by tab and query, and joins only discoverable ones', async () => {
    const owner = await service.signUp('Owner');
    const visitor = await service.signUp('Visitor');
    const names = ['Шахматный клуб', 'Кино', 'Скрытый'];
    const ids: string[] = [];
    for (const name of names) {
      const server = await serverWith(service, owner);
      await service.call('PATCH', `/servers/${server.id}`, {
        token: owner.token,
        body: { name, discoverable: name !== 'Скрытый', category: 'игры' },
      });
      ids.push(server.id);
    }
    await addFuel(owner, ids[0]!, 2);
    await service.call('POST', `/servers/${ids[1]}/join`, { token: visitor.token });
    const discover = async (query: string) =>
      (await service.call('GET', `/servers/discover?${query}`, { token: visitor.token }))
        .json()
        .map((entry: { name: string }) => entry.name);
    expect(await discover('tab=recommended')).toEqual(['Шахматный клуб']);
    expect(await discover('tab=popular')).toEqual(['Кино', 'Шахматный клуб']);
    expect(await discover('tab=all')).toEqual(['Кино', 'Шахматный клуб']);
    expect(await discover(`tab=all&q=${encodeURIComponent('ШАХ')}`)).toEqual(['Шахматный клуб']);
    const popular = (
      await service.call('GET', '/servers/discover?tab=popular', { token: visitor.token })
    ).json();
    expect(popular[0]).toMatchObject({ member_count: 2, joined: true, fuel_units: 0, category: 'игры' });
    expect((await service.call('POST', `/servers/${ids[2]}/join`, { token: visitor.token })).statusCode).toBe(
      404,
    );
    expect(
      (await service.call('GET', '/servers/discover?tab=odd', { token: visitor.token })).statusCode,
    ).toBe(400);
  });
});

describe('level perks', () => {
  const banner = { banner_url: 'https://cdn.example/banner.png' };

  it.each([
    ['a banner at level 0', 0, false, 403],
    ['a banner at level 1', 2, false, 200],
    ['a banner at level 0 for an owner with Lumeo', 0, true, 200],
  ])('%s answers %i', async (_case, units, lumeo, status) => {
    const owner = await service.signUp('Owner');
    if (lumeo)
      service.sql("UPDATE users SET lumeo_until = '2999-01-01T00:00:00.000Z' WHERE id = ?", owner.id);
    const server = await serverWith(service, owner);
    if (units > 0) await addFuel(owner, server.id, units);
    const response = await service.call('PATCH', `/servers/${server.id}`, {
      token: owner.token,
      body: banner,
    });
    expect(response.statusCode).toBe(status);
  });

  it('opens channel covers at level 2', async () => {
    const owner = await service.signUp('Owner');
    const server = await serverWith(service, owner);
    const setCover = () =>
      service.call('PATCH', `/channels/${server.generalId}`, {
        token: owner.token,
        body: { cover_url: 'https://cdn.example/cover.png' },
      });
    await addFuel(owner, server.id, 2);
    expect((await setCover()).statusCode).toBe(403);
    await addFuel(owner, server.id, 5);
    expect((await setCover()).json()).toMatchObject({ cover_url: 'https://cdn.example/cover.png' });
  });
});

describe('screen-share quality', () => {
  it.each([
    [0, false, 480, 30],
    [1, false, 720, 30],
    [5, false, 720, 30],
    [6, false, 1080, 30],
    [0, true, 1080, 60],
  ])('level %i with subscription %s allows %ip at %i fps', (level, lumeo, maxHeight, maxFps) => {
    expect(screenQuality(level, lumeo)).toEqual({ max_height: maxHeight, max_fps: maxFps });
  });
});
