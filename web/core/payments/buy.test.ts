import { http, HttpResponse } from 'msw';
import { setupServer } from 'msw/node';
import { afterAll, afterEach, beforeAll, beforeEach, expect, it, vi } from 'vitest';
import { resetAccount } from '../accountScope';
import { useClientStore } from '../store';
import { buy } from './buy';

const API = 'http://service.test/api/v1';
const service = setupServer();
const opened = vi.fn();

beforeAll(() => service.listen({ onUnhandledRequest: 'error' }));
afterEach(() => service.resetHandlers());
afterAll(() => service.close());

beforeEach(() => {
  opened.mockReset();
  vi.spyOn(window, 'open').mockImplementation((url) => (opened(url), null));
  useClientStore.setState({ session: { accessToken: 'access-1', refreshToken: 'refresh-1' } });
});

/** The payment endpoint, held open until `answer` is called; counts the payments created. */
function heldPayments() {
  let answer: () => void = () => undefined;
  const held = new Promise<void>((done) => (answer = done));
  let created = 0;
  service.use(
    http.post(`${API}/payments`, async () => {
      created += 1;
      await held;
      return HttpResponse.json({ payment_id: 'p1', confirmation_url: 'https://pay.test/p1' });
    }),
  );
  return { answer: () => answer(), created: () => created };
}

it('opens nothing for a payment answered after the account signed out', async () => {
  const payments = heldPayments();
  const buying = buy('lumeo');
  await vi.waitFor(() => expect(payments.created()).toBe(1));
  resetAccount();
  payments.answer();
  await buying;
  expect(opened).not.toHaveBeenCalled();
});

it('opens one payment for two clicks on the same item, and another item meanwhile', async () => {
  const payments = heldPayments();
  const first = buy('sticker_pack', 'pack-1');
  const again = buy('sticker_pack', 'pack-1');
  const other = buy('sticker_pack', 'pack-2');
  await vi.waitFor(() => expect(payments.created()).toBe(2));
  payments.answer();
  await Promise.all([first, again, other]);
  expect(opened).toHaveBeenCalledTimes(2);
  expect(payments.created()).toBe(2);
});
