import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { startTestService, type TestService } from './support/harness.js';

let service: TestService;

beforeAll(async () => {
  service = await startTestService();
});
afterAll(() => service.close());

describe('support tickets', () => {
  const ticket = {
    email: 'user@example.test',
    name: 'Аня#0001',
    category: 'billing',
    subject: 'Оплата',
    message: 'Не прошла оплата',
  };

  it('creates a ticket with a 128-bit public token, reads it back and adds replies', async () => {
    const created = await service.call('POST', '/support/tickets', { body: ticket });
    expect(created.statusCode).toBe(200);
    const thread = created.json();
    expect(Buffer.from(thread.ticket.public_token, 'base64url')).toHaveLength(16);
    expect(thread.ticket).toMatchObject({ subject: 'Оплата', status: expect.any(String) });
    expect(thread.messages[0]).toMatchObject({ author_kind: 'user', body: 'Не прошла оплата' });
    const path = `/support/tickets/${encodeURIComponent(thread.ticket.public_token)}`;
    const replied = await service.call('POST', `${path}/messages`, { body: { message: ' Уточняю ' } });
    expect(replied.json().messages.at(-1)).toMatchObject({ author_kind: 'user', body: 'Уточняю' });
    expect((await service.call('GET', path)).json()).toEqual(replied.json());
  });

  it.each([
    ['GET', '/support/tickets/unknown-token'],
    ['POST', '/support/tickets/unknown-token/messages'],
  ])('answers 404 to %s with an unknown token', async (method, path) => {
    const response = await service.call(method, path, method === 'POST' ? { body: { message: 'ау' } } : {});
    expect(response.statusCode).toBe(404);
  });

  it.each([
    ['an unknown category', { category: 'other' }],
    ['an empty subject', { subject: '  ' }],
    ['a 161-character subject', { subject: 'я'.repeat(161) }],
    ['a bad e-mail', { email: 'nope' }],
  ])('refuses %s', async (_case, change) => {
    expect(
      (await service.call('POST', '/support/tickets', { body: { ...ticket, ...change } })).statusCode,
    ).toBe(400);
  });
});
