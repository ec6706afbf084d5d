import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { errorOf, serverWith } from './support/fixtures.js';
import { startTestService, type TestService, type TestUser } from './support/harness.js';

// Payments go over real HTTP: the client asks for them, the payment page is posted as a browser would.
let service: TestService;

beforeAll(async () => {
  service = await startTestService({}, { network: true });
});
afterAll(() => service.close());

const FRAME = { item_type: 'cosmetic', item_id: 'frame-1' };

async function startPayment(user: TestUser, body: object = FRAME): Promise<string> {
  const created = await service.call('POST', '/payments', { token: user.token, body });
  expect(created.statusCode).toBe(200);
  return created.json().confirmation_url as string;
}

const idOf = (url: string) => new URL(url).pathname.split('/').pop()!;
const page = async (url: string, step?: 'confirm' | 'cancel') => {
  const response = await fetch(step === undefined ? url : `${url}/${step}`, {
    method: step === undefined ? 'GET' : 'POST',
  });
  return response.text();
};
const statusOf = (url: string) =>
  service.row<{ status: string }>('SELECT status FROM payments WHERE id = ?', idOf(url))!.status;
const owned = async (user: TestUser, itemId = FRAME.item_id) =>
  (await service.call('GET', '/cosmetics', { token: user.token }))
    .json()
    .find((item: { id: string }) => item.id === itemId).owned as boolean;
const paymentsOf = (user: TestUser) =>
  service.row<{ n: number }>('SELECT COUNT(*) AS n FROM payments WHERE user_id = ?', user.id)!.n;

/** A copy of the payment, as a second click made before clicks were joined would have left it. */
function duplicate(url: string): string {
  const id = `${idOf(url)}-copy`;
  service.sql(
    `INSERT INTO payments (id, user_id, item_type, item_id, title, amount_rub, status, created_at)
     SELECT ?, user_id, item_type, item_id, title, amount_rub, status, created_at FROM payments WHERE id = ?`,
    id,
    idOf(url),
  );
  return url.replace(idOf(url), id);
}

describe('paying once for one item', () => {
  it('answers a second click with the payment already waiting, so one payment takes the money', async () => {
    const user = await service.signUp('Clicker');
    const [first, second] = await Promise.all([startPayment(user), startPayment(user)]);
    expect(second).toBe(first);
    expect(paymentsOf(user)).toBe(1);
    expect(await page(first, 'confirm')).toContain('Оплата прошла');
    expect(await owned(user)).toBe(true);
  });

  it('refuses at confirmation, without taking the money, a second payment for an item already bought', async () => {
    const user = await service.signUp('Twice');
    const first = await startPayment(user);
    const second = duplicate(first);
    expect(await page(first, 'confirm')).toContain('Оплата прошла');
    const refused = await page(second, 'confirm');
    expect(refused).toContain('Этот товар у вас уже есть — деньги не списаны.');
    expect(refused).not.toContain('Оплата прошла');
    expect([statusOf(first), statusOf(second)]).toEqual(['succeeded', 'refused']);
  });

  it.each([
    ['fuel', (user: TestUser) => freeFuel(user), 1],
    ['lumeo', (user: TestUser) => daysOfLumeo(user), 30],
  ])('grants %s once however often its page is confirmed', async (itemType, measure, gain) => {
    const user = await service.signUp('Replayer');
    await serverWith(service, user);
    const before = await measure(user);
    const url = await startPayment(user, { item_type: itemType });
    for (let replay = 0; replay < 3; replay += 1)
      expect(await page(url, 'confirm')).toContain('Оплата прошла');
    expect(Math.round((await measure(user)) - before)).toBe(gain);
  });

  it('extends a subscription paid for while it runs by another 30 days', async () => {
    const user = await service.signUp('Renewer');
    expect(await page(await startPayment(user, { item_type: 'lumeo' }), 'confirm')).toContain(
      'Оплата прошла',
    );
    expect(await page(await startPayment(user, { item_type: 'lumeo' }), 'confirm')).toContain(
      'Оплата прошла',
    );
    expect(Math.round(await daysOfLumeo(user))).toBe(60);
  });
});

async function freeFuel(user: TestUser): Promise<number> {
  const servers = (await service.call('GET', '/servers', { token: user.token })).json();
  const fuel = await service.call('GET', `/servers/${servers[0].id}/fuel`, { token: user.token });
  return fuel.json().my_free_units as number;
}

async function daysOfLumeo(user: TestUser): Promise<number> {
  const row = service.row<{ lumeo_until: string | null }>(
    'SELECT lumeo_until FROM users WHERE id = ?',
    user.id,
  );
  return row?.lumeo_until ? (Date.parse(row.lumeo_until) - Date.now()) / 86_400_000 : 0;
}

describe('the way back from the payment page', () => {
  it('offers "Отменить" beside "Оплатить"; a cancelled payment grants nothing, even confirmed later', async () => {
    const user = await service.signUp('Undecided');
    const url = await startPayment(user);
    const offered = await page(url);
    expect(offered).toContain('Оплатить');
    expect(offered).toContain('Отменить');
    expect(await page(url, 'cancel')).toContain('Платёж отменён');
    const late = await page(url, 'confirm');
    expect(late).toContain('Платёж отменён');
    expect(late).not.toContain('Оплата прошла');
    expect(statusOf(url)).toBe('cancelled');
    expect(await owned(user)).toBe(false);
    expect(await startPayment(user)).not.toBe(url);
  });

  it('lets a payment expire after 30 minutes: its page says so, confirming grants nothing, a new click starts over', async () => {
    const user = await service.signUp('Slow');
    const url = await startPayment(user);
    const stale = new Date(Date.now() - 30 * 60 * 1000 - 1000).toISOString();
    service.sql('UPDATE payments SET created_at = ? WHERE id = ?', stale, idOf(url));
    const shown = await page(url);
    expect(shown).toContain('Время на оплату истекло');
    expect(shown).not.toContain('Оплатить');
    expect(await page(url, 'confirm')).toContain('Время на оплату истекло');
    expect(statusOf(url)).toBe('expired');
    expect(await owned(user)).toBe(false);
    const fresh = await startPayment(user);
    expect(fresh).not.toBe(url);
    expect(await page(fresh, 'confirm')).toContain('Оплата прошла');
  });

  it('keeps a payment confirmed just inside its 30 minutes', async () => {
    const user = await service.signUp('Quick');
    const url = await startPayment(user);
    const recent = new Date(Date.now() - 29 * 60 * 1000).toISOString();
    service.sql('UPDATE payments SET created_at = ? WHERE id = ?', recent, idOf(url));
    expect(await page(url, 'confirm')).toContain('Оплата прошла');
  });
});

describe('payments waiting at once', () => {
  it('refuses an eleventh waiting payment in Russian, and allows one again once a waiting one expires', async () => {
    const user = await service.signUp('Hoarder');
    const now = new Date().toISOString();
    for (let index = 0; index < 10; index += 1) {
      service.sql(
        `INSERT INTO payments (id, user_id, item_type, item_id, title, amount_rub, status, created_at)
         VALUES (?, ?, 'fuel', NULL, 'Единица топлива', 150, 'pending', ?)`,
        `waiting-${user.id}-${index}`,
        user.id,
        now,
      );
    }
    const refused = await service.call('POST', '/payments', { token: user.token, body: FRAME });
    expect(refused.statusCode).toBe(429);
    expect(errorOf(refused)).toBe('Не больше 10 неоплаченных платежей — оплатите или отмените прежние');
    service.sql(
      'UPDATE payments SET created_at = ? WHERE id = ?',
      '2020-01-01T00:00:00.000Z',
      `waiting-${user.id}-0`,
    );
    await startPayment(user);
  });
});
