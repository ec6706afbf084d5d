import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { startTestService, type TestService } from './support/harness.js';

let service: TestService;

beforeAll(async () => {
  service = await startTestService();
});
afterAll(() => service.close());

describe('the signed-in scope', () => {
  // Each body breaks its route's schema: without a token the answer is 401 all the same, so a caller
  // who is not signed in learns nothing about the route's fields and no body of theirs is checked.
  it.each([
    ['PATCH', '/users/@me', { username: 5 }],
    ['POST', '/servers', { name: ['x'] }],
    ['PATCH', '/auth/password', { current_password: 1 }],
    ['POST', '/users/@me/friend-requests', { username: {} }],
    ['POST', '/payments', { item_type: 'nothing' }],
    ['POST', '/invites/abc/join', undefined],
    ['GET', '/servers/discover?tab=unknown', undefined],
  ])('answers %s %s without a token with 401 before checking the request', async (method, path, body) => {
    const response = await service.call(method, path, { body });
    expect(response.statusCode).toBe(401);
  });

  it.each([
    ['GET', '/client/bootstrap', 200],
    ['GET', '/site/ads?placement=home', 200],
    ['GET', '/users/unknown-user', 404],
    ['GET', '/games/lookup?name=no-such-game', 404],
    ['GET', '/support/tickets/unknown-ticket', 404],
    ['POST', '/auth/logout', 400],
  ])('leaves %s %s open to a caller who is not signed in', async (method, path, status) => {
    expect((await service.call(method, path)).statusCode).toBe(status);
  });
});
