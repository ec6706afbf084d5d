import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { errorOf, serverWith, uploadFile } from './support/fixtures.js';
import { startTestService, type TestService, type TestUser } from './support/harness.js';

// What a profile or a server shows is checked over real HTTP against the listening service.
let service: TestService;

beforeAll(async () => {
  service = await startTestService({}, { network: true });
});
afterAll(() => service.close());

const picture = (id: string) => `/shop/images/${id}.svg`;
const me = async (user: TestUser) => (await service.call('GET', '/users/@me', { token: user.token })).json();
const patchMe = (user: TestUser, body: object) =>
  service.call('PATCH', '/users/@me', { token: user.token, body });

/** Buys a catalogue item through the payment page, as a browser would. */
async function buy(user: TestUser, itemId: string): Promise<void> {
  const created = await service.call('POST', '/payments', {
    token: user.token,
    body: { item_type: 'cosmetic', item_id: itemId },
  });
  expect(created.statusCode).toBe(200);
  const confirmed = await fetch(`${created.json().confirmation_url}/confirm`, { method: 'POST' });
  expect(await confirmed.text()).toContain('Оплата прошла');
}

describe('profile pictures', () => {
  it.each<[string, string, (user: TestUser) => Promise<string> | string, number, string]>([
    ['a paid avatar frame', 'avatar_frame_url', () => picture('frame-1'), 403, 'Сначала приобретите'],
    [
      'a paid nameplate by its absolute address',
      'profile_background_url',
      () => `${service.baseUrl}${picture('profile-background-1')}`,
      403,
      'Сначала приобретите',
    ],
    [
      'a paid profile frame',
      'profile_frame_url',
      () => picture('profile-frame-2'),
      403,
      'Сначала приобретите',
    ],
    ['a subscription frame', 'avatar_frame_url', () => picture('frame-2'), 403, 'Сначала приобретите'],
    ['a paid avatar', 'avatar_url', () => picture('avatar-2'), 403, 'Сначала приобретите'],
    ['a server icon as a frame', 'avatar_frame_url', () => picture('server-icon-1'), 400, 'не подходит'],
    ['a frame from elsewhere', 'avatar_frame_url', () => 'https://cdn.example/frame.png', 400, 'из магазина'],
    [
      'an uploaded nameplate',
      'profile_background_url',
      (user) => uploadFile(service, user, 'image/png'),
      400,
      'из магазина',
    ],
    ['a free profile frame', 'profile_frame_url', () => picture('profile-frame-1'), 200, ''],
    ['a free avatar', 'avatar_url', () => picture('avatar-1'), 200, ''],
  ])('checks %s put into %s', async (_case, field, address, status, refusal) => {
    const user = await service.signUp('Wearer');
    const value = await address(user);
    const response = await patchMe(user, { [field]: value });
    expect(response.statusCode).toBe(status);
    if (status === 200) {
      expect(response.json()[field]).toBe(value);
    } else {
      expect(errorOf(response)).toContain(refusal);
      expect((await me(user))[field]).toBe('');
    }
  });

  it('wears a bought frame and nameplate, keeps them on a later save, and takes them off', async () => {
    const user = await service.signUp('Buyer');
    await buy(user, 'frame-1');
    await buy(user, 'profile-background-1');
    const worn = {
      avatar_frame_url: picture('frame-1'),
      profile_background_url: picture('profile-background-1'),
    };
    expect((await patchMe(user, worn)).statusCode).toBe(200);
    // The profile dialog sends every picture field on each save.
    const saved = await patchMe(user, { ...worn, profile_frame_url: '', avatar_url: '' });
    expect(saved.statusCode).toBe(200);
    expect(saved.json()).toMatchObject(worn);
    const bare = await patchMe(user, { avatar_frame_url: '', profile_background_url: null });
    expect(bare.json()).toMatchObject({ avatar_frame_url: '', profile_background_url: '' });
  });

  it('keeps a subscription frame already worn when the profile is saved after the subscription ended', async () => {
    const user = await service.signUp('Lapsed');
    service.sql(
      'UPDATE users SET avatar_frame_url = ?, lumeo_until = ? WHERE id = ?',
      picture('frame-2'),
      '2020-01-01T00:00:00.000Z',
      user.id,
    );
    const saved = await patchMe(user, { avatar_frame_url: picture('frame-2'), username: 'Lapsed2' });
    expect(saved.statusCode).toBe(200);
    expect(saved.json().avatar_frame_url).toBe(picture('frame-2'));
  });
});

describe('server pictures', () => {
  it.each<[string, object | ((owner: TestUser) => Promise<object>), number]>([
    ['a paid catalogue icon', { icon_url: picture('server-icon-2') }, 403],
    ['a free catalogue icon', { icon_url: picture('server-icon-1') }, 200],
    ['an icon from elsewhere', { icon_url: 'https://cdn.example/icon.png' }, 400],
    ['an uploaded icon', async (owner) => ({ icon_url: await uploadFile(service, owner, 'image/png') }), 200],
    ['a paid tag icon at level 5', { tag_icon_url: picture('tag-icon-1') }, 403],
    ['a subscription tag icon at level 5', { tag_icon_url: picture('tag-icon-2') }, 403],
    ['a paid avatar as the icon', { icon_url: picture('avatar-2') }, 400],
  ])('checks %s', async (_case, body, status) => {
    const owner = await service.signUp('Owner');
    const server = await serverWith(service, owner);
    service.sql('INSERT INTO fuel (server_id, user_id, units) VALUES (?, ?, 32)', server.id, owner.id);
    const fields = typeof body === 'function' ? await body(owner) : body;
    const response = await service.call('PATCH', `/servers/${server.id}`, {
      token: owner.token,
      body: fields,
    });
    expect(response.statusCode).toBe(status);
    const listed = (await service.call('GET', '/servers', { token: owner.token })).json()[0];
    for (const [field, value] of Object.entries(fields))
      expect(listed[field]).toBe(status === 200 ? value : '');
  });

  it('takes a tag icon the owner bought', async () => {
    const owner = await service.signUp('Owner');
    const server = await serverWith(service, owner);
    service.sql('INSERT INTO fuel (server_id, user_id, units) VALUES (?, ?, 32)', server.id, owner.id);
    await buy(owner, 'tag-icon-1');
    const response = await service.call('PATCH', `/servers/${server.id}`, {
      token: owner.token,
      body: { tag_icon_url: picture('tag-icon-1') },
    });
    expect(response.statusCode).toBe(200);
  });
});
