import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { startWithUser, type TestService, type TestUser } from './support/harness.js';

// Requests a hostile client may send, over real HTTP, and the answer each must get.
let service: TestService;
let user: TestUser;

beforeAll(async () => {
  ({ service, user } = await startWithUser('Target', {}, { network: true }));
});
afterAll(() => service.close());

async function send(method: string, path: string, body?: string, contentType = 'application/json') {
  const response = await fetch(`${service.baseUrl}${path}`, {
    method,
    headers: {
      authorization: `Bearer ${user.token}`,
      ...(body === undefined ? {} : { 'content-type': contentType }),
    },
    body,
  });
  const text = await response.text();
  return {
    status: response.status,
    message: (JSON.parse(text) as { error?: { message?: string } }).error?.message,
  };
}

describe('hostile requests', () => {
  it.each([
    ['a repeated query key on an upload', 'POST', '/api/v1/uploads?server_id=a&server_id=b', 'x', 400],
    [
      'a repeated query key on the catalogue',
      'GET',
      '/api/v1/servers/discover?tab=all&tab=popular',
      undefined,
      400,
    ],
    ['a repeated query key on the games lookup', 'GET', '/api/v1/games/lookup?name=a&name=b', undefined, 400],
    ['a repeated query key on the ads', 'GET', '/api/v1/site/ads?placement=a&placement=b', undefined, 400],
    ['a "__proto__" key in a body', 'PATCH', '/api/v1/users/@me', '{"__proto__": {"admin": true}}', 400],
    [
      'a "constructor.prototype" key in a body',
      'PATCH',
      '/api/v1/users/@me',
      '{"constructor": {"prototype": {"x": 1}}}',
      400,
    ],
    ['an unknown path', 'GET', '/api/v1/no/such/thing', undefined, 404],
    ['a body of a type the API does not read', 'PATCH', '/api/v1/users/@me', '<xml/>', 415],
    [
      'a JSON body over 1 MB',
      'PATCH',
      '/api/v1/users/@me',
      JSON.stringify({ bio: 'x'.repeat(1_100_000) }),
      413,
    ],
  ])('answers %s with its status and a Russian message', async (_case, method, path, body, status) => {
    const contentType =
      body === '<xml/>' ? 'application/xml' : path.includes('uploads') ? 'text/plain' : 'application/json';
    const answer = await send(method, path, body, contentType);
    expect(answer.status).toBe(status);
    expect(answer.message).toMatch(/[А-Яа-я]/);
  });
});
