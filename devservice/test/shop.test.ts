import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { serverWith } from './support/fixtures.js';
import { startTestService, type TestService, type TestUser } from './support/harness.js';

let service: TestService;

beforeAll(async () => {
  service = await startTestService();
});
afterAll(() => service.close());

async function pay(user: TestUser, body: object): Promise<string> {
  const created = await service.call('POST', '/payments', { token: user.token, body });
  expect(created.statusCode).toBe(200);
  const url = new URL(created.json().confirmation_url);
  const page = await service.app.inject({ method: 'GET', url: url.pathname });
  expect(page.body).toContain('Оплатить');
  const confirmed = await service.app.inject({
    method: 'POST',
    url: `${url.pathname}/confirm`,
    headers: { 'content-type': 'application/x-www-form-urlencoded' },
    payload: '',
  });
  expect(confirmed.body).toContain('Оплата прошла');
  return url.pathname;
}

const DAY_MS = 24 * 60 * 60 * 1000;
function daysOfLumeoLeft(user: TestUser): number {
  const row = service.row<{ lumeo_until: string }>('SELECT lumeo_until FROM users WHERE id = ?', user.id);
  return (Date.parse(row!.lumeo_until) - Date.now()) / DAY_MS;
}

const cosmetics = async (user: TestUser) =>
  (await service.call('GET', '/cosmetics', { token: user.token })).json();
const packs = async (user: TestUser) =>
  (await service.call('GET', '/stickers/packs', { token: user.token })).json();

describe('catalogue', () => {
  it('holds free, paid and subscription-only items of every kind with images the service serves', async () => {
    const user = await service.signUp('Shopper');
    const items = await cosmetics(user);
    const kinds = new Set(items.map((item: { kind: string }) => item.kind));
    expect([...kinds].sort()).toEqual([
      'avatar',
      'banner',
      'frame',
      'profile_background',
      'profile_frame',
      'server_icon',
      'tag_icon',
    ]);
    expect(
      items.some(
        (item: { price_rub: number; lumeo_only: boolean }) => item.price_rub > 0 && !item.lumeo_only,
      ),
    ).toBe(true);
    expect(items.some((item: { lumeo_only: boolean }) => item.lumeo_only)).toBe(true);
    expect(items.every((item: { image_url: string }) => item.image_url.startsWith('/shop/images/'))).toBe(
      true,
    );
    const image = await service.app.inject({ method: 'GET', url: items[0].image_url });
    expect(image.headers['content-type']).toBe('image/svg+xml');
    expect(image.body).toContain('<svg');

    const [free, paid, lumeoOnly] = await packs(user);
    expect(free).toMatchObject({ price_rub: 0, owned: true, lumeo_only: false });
    expect(paid).toMatchObject({ owned: false, lumeo_only: false });
    expect(paid.price_rub).toBeGreaterThan(0);
    expect(lumeoOnly).toMatchObject({ owned: false, lumeo_only: true });
    expect(paid.stickers[0].image_url).toMatch(/^http:\/\/.+\/shop\/images\/.+\.svg$/);
  });

  it.each([
    ['client_home', 1],
    ['shop_main', 1],
    ['elsewhere', 0],
  ])('answers the ads of placement %s', async (placement, count) => {
    const ads = (await service.call('GET', `/site/ads?placement=${placement}`)).json();
    expect(ads).toHaveLength(count);
    if (count > 0) expect(ads[0]).toMatchObject({ format: expect.any(String), title: expect.any(String) });
  });
});

describe('payments', () => {
  it('grants a paid item on confirmation, once', async () => {
    const user = await service.signUp('Buyer');
    const target = (await packs(user))[1];
    const path = await pay(user, { item_type: 'sticker_pack', item_id: target.id });
    expect((await packs(user))[1].owned).toBe(true);
    const again = await service.app.inject({ method: 'POST', url: `${path}/confirm` });
    expect(again.body).toContain('Оплата прошла');
    const rebuy = await service.call('POST', '/payments', {
      token: user.token,
      body: { item_type: 'sticker_pack', item_id: target.id },
    });
    expect(rebuy.statusCode).toBe(409);
  });

  it('leaves ownership alone until the payment page is confirmed', async () => {
    const user = await service.signUp('Window');
    const item = (await cosmetics(user)).find(
      (entry: { price_rub: number; lumeo_only: boolean }) => entry.price_rub > 0 && !entry.lumeo_only,
    );
    await service.call('POST', '/payments', {
      token: user.token,
      body: { item_type: 'cosmetic', item_id: item.id },
    });
    expect((await cosmetics(user)).find((entry: { id: string }) => entry.id === item.id).owned).toBe(false);
  });

  it('grants the subscription for 30 days, which unlocks subscription-only items', async () => {
    const user = await service.signUp('Subscriber');
    await pay(user, { item_type: 'lumeo' });
    const me = (await service.call('GET', '/users/@me', { token: user.token })).json();
    expect(me.lumeo).toBe(true);
    expect((await packs(user))[2].owned).toBe(true);
    expect(daysOfLumeoLeft(user)).toBeCloseTo(30, 2);
  });

  it('adds a second payment to the days still left', async () => {
    const user = await service.signUp('Loyal');
    await pay(user, { item_type: 'lumeo' });
    await pay(user, { item_type: 'lumeo' });
    expect(daysOfLumeoLeft(user)).toBeCloseTo(60, 2);
  });

  it('grants one fuel unit', async () => {
    const user = await service.signUp('Fueler');
    const server = await serverWith(service, user);
    const before = (await service.call('GET', `/servers/${server.id}/fuel`, { token: user.token })).json();
    await pay(user, { item_type: 'fuel' });
    const after = (await service.call('GET', `/servers/${server.id}/fuel`, { token: user.token })).json();
    expect(after.my_free_units).toBe(before.my_free_units + 1);
  });

  it.each([
    ['an unknown item type', { item_type: 'car' }, 400],
    ['an unknown item', { item_type: 'cosmetic', item_id: 'nope' }, 404],
    ['a free item', { item_type: 'sticker_pack', item_id: 'pack-hello' }, 400],
    ['a subscription-only item', { item_type: 'sticker_pack', item_id: 'pack-space' }, 403],
  ])('refuses %s', async (_case, body, status) => {
    const user = await service.signUp('Refused');
    expect((await service.call('POST', '/payments', { token: user.token, body })).statusCode).toBe(status);
  });

  it('answers 404 for an unknown payment page', async () => {
    expect((await service.app.inject({ method: 'GET', url: '/pay/unknown' })).statusCode).toBe(404);
  });
});

describe('applying cosmetics', () => {
  it('puts an owned avatar on the profile and refuses one not owned', async () => {
    const user = await service.signUp('Dresser');
    const items = await cosmetics(user);
    const freeAvatar = items.find(
      (item: { kind: string; price_rub: number; lumeo_only: boolean }) =>
        item.kind === 'avatar' && item.price_rub === 0 && !item.lumeo_only,
    );
    const paidAvatar = items.find(
      (item: { kind: string; price_rub: number }) => item.kind === 'avatar' && item.price_rub > 0,
    );
    expect(
      (await service.call('POST', `/cosmetics/${paidAvatar.id}/apply`, { token: user.token })).statusCode,
    ).toBe(403);
    expect(
      (await service.call('POST', `/cosmetics/${freeAvatar.id}/apply`, { token: user.token })).statusCode,
    ).toBe(204);
    const me = (await service.call('GET', '/users/@me', { token: user.token })).json();
    expect(me.avatar_url).toBe(freeAvatar.image_url);
  });
});
