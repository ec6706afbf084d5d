import { http, HttpResponse } from 'msw';
import { setupServer } from 'msw/node';
import { afterAll, afterEach, beforeAll, beforeEach, expect, it, vi } from 'vitest';
import { resetAccount } from '../accountScope';
import type { User } from '../api/records';
import { useClientStore } from '../store/ClientStore';
import { CHECK_INTERVAL_MS, onPurchaseCompleted, watchPurchase, WATCH_LIMIT_MS } from './purchaseOutcome';

const API = 'http://service.test/api/v1';
const service = setupServer();
const user = { id: 'u1', username: 'anna', discriminator: '0001', lumeo: false } as User;
let subscribed = false;
let profileReads = 0;
let completed: ReturnType<typeof vi.fn<() => void>>;
let stopListening: () => void;

beforeAll(() => service.listen({ onUnhandledRequest: 'error' }));
afterAll(() => service.close());

beforeEach(() => {
  vi.useFakeTimers({ toFake: ['setInterval', 'clearInterval', 'setTimeout', 'clearTimeout'] });
  subscribed = false;
  profileReads = 0;
  service.use(
    http.get(`${API}/users/@me`, () => {
      profileReads += 1;
      return HttpResponse.json({ ...user, lumeo: subscribed });
    }),
  );
  useClientStore.setState({ session: { accessToken: 'access-1', refreshToken: 'refresh-1' }, user });
  completed = vi.fn<() => void>();
  stopListening = onPurchaseCompleted(completed);
});

afterEach(() => {
  stopListening();
  service.resetHandlers();
  vi.useRealTimers();
});

/** Moves the clock and lets the checks it started answer. */
async function pass(ms: number): Promise<void> {
  await vi.advanceTimersByTimeAsync(ms);
  await vi.waitFor(() => new Promise((done) => setTimeout(done, 0)));
}

it('asks at every tick and on focus until the subscription is paid, then reads the profile and tells the listeners once', async () => {
  watchPurchase('lumeo');
  await pass(CHECK_INTERVAL_MS);
  window.dispatchEvent(new Event('focus'));
  await vi.waitFor(() => expect(profileReads).toBe(2));
  expect(completed).not.toHaveBeenCalled();

  subscribed = true;
  window.dispatchEvent(new Event('focus'));
  await vi.waitFor(() => expect(completed).toHaveBeenCalledTimes(1));
  expect(useClientStore.getState().user?.lumeo).toBe(true);

  const readsAtEnd = profileReads;
  await pass(CHECK_INTERVAL_MS * 3);
  expect(profileReads).toBe(readsAtEnd);
  expect(completed).toHaveBeenCalledTimes(1);
});

it.each([
  { name: 'the time is up', end: () => pass(WATCH_LIMIT_MS) },
  { name: 'the account signed out', end: async () => resetAccount() },
])('stops asking once $name', async ({ end }) => {
  watchPurchase('lumeo');
  await end();
  const readsAtEnd = profileReads;
  subscribed = true;
  await pass(CHECK_INTERVAL_MS * 2);
  window.dispatchEvent(new Event('focus'));
  expect(profileReads).toBe(readsAtEnd);
  expect(completed).not.toHaveBeenCalled();
});
