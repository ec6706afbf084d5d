import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { errorOf, serverWith } from './support/fixtures.js';
import { startWithUser, type TestService, type TestUser } from './support/harness.js';

let service: TestService;
let user: TestUser;

beforeAll(async () => {
  ({ service, user } = await startWithUser('Uploader'));
});
afterAll(() => service.close());

describe('uploads', () => {
  const png = Buffer.from([0x89, 0x50, 0x4e, 0x47, 1, 2, 3]);

  it('stores a raw file and serves it back with its type and nosniff', async () => {
    const uploaded = await service.call('POST', '/uploads', {
      token: user.token,
      rawBody: png,
      contentType: 'image/png',
    });
    expect(uploaded.statusCode).toBe(200);
    const { url } = uploaded.json();
    expect(url).toMatch(/^\/uploads\/[A-Za-z0-9_-]+$/);
    const served = await service.app.inject({ method: 'GET', url });
    expect(served.statusCode).toBe(200);
    expect(served.headers['content-type']).toBe('image/png');
    expect(served.headers['x-content-type-options']).toBe('nosniff');
    expect(served.rawPayload.equals(png)).toBe(true);
  });

  it('keeps an uploaded page from running as a page of the service', async () => {
    const uploaded = await service.call('POST', '/uploads', {
      token: user.token,
      rawBody: '<script>alert(1)</script>',
      contentType: 'text/html',
    });
    const served = await service.app.inject({ method: 'GET', url: uploaded.json().url });
    expect(served.headers['content-type']).toBe('text/html');
    expect(served.headers['content-security-policy']).toContain('sandbox');
  });

  it.each([
    ['without a token', undefined, png, 401],
    ['an empty file', 'token', Buffer.alloc(0), 400],
    ['a file over 8 MB', 'token', Buffer.alloc(8 * 1024 * 1024 + 1), 413],
  ])('refuses an upload %s', async (_case, token, rawBody, status) => {
    const response = await service.call('POST', '/uploads', {
      token: token === undefined ? undefined : user.token,
      rawBody,
      contentType: 'application/octet-stream',
    });
    expect(response.statusCode).toBe(status);
  });

  it('allows 100 MB to a subscriber', async () => {
    service.sql("UPDATE users SET lumeo_until = '2999-01-01T00:00:00.000Z' WHERE id = ?", user.id);
    const response = await service.call('POST', '/uploads', {
      token: user.token,
      rawBody: Buffer.alloc(9 * 1024 * 1024),
      contentType: 'video/mp4',
    });
    expect(response.statusCode).toBe(200);
    service.sql('UPDATE users SET lumeo_until = NULL WHERE id = ?', user.id);
  });

  it.each([
    ['a level-2 server of the uploader', 7, true, 200],
    ['a server without fuel', 0, true, 413],
    ['a levelled server the uploader is not in', 7, false, 413],
  ])('answers a 9 MB upload into %s with %i', async (_case, units, joined, status) => {
    const owner = await service.signUp('Owner');
    const server = await serverWith(service, owner, joined ? [user] : []);
    if (units > 0) {
      service.sql(
        'INSERT INTO fuel (server_id, user_id, units) VALUES (?, ?, ?)',
        server.id,
        owner.id,
        units,
      );
    }
    const response = await service.call('POST', `/uploads?server_id=${encodeURIComponent(server.id)}`, {
      token: user.token,
      rawBody: Buffer.alloc(9 * 1024 * 1024),
      contentType: 'video/mp4',
    });
    expect(response.statusCode).toBe(status);
    if (status === 413) expect(errorOf(response)).toBe('Файл больше 8 МБ');
  });

  it.each(['/uploads/../../etc/passwd', '/uploads/short', '/uploads/unknownunknownunknown'])(
    'answers 404 for %s',
    async (url) => {
      expect((await service.app.inject({ method: 'GET', url })).statusCode).toBe(404);
    },
  );
});

describe('CORS', () => {
  it.each([
    ['the application scheme', 'velmora-app://app', 'velmora-app://app'],
    ['the service itself', 'http://localhost:80', 'http://localhost:80'],
    ['another site', 'https://evil.example', undefined],
  ])('answers a preflight from %s', async (_case, origin, allowed) => {
    const response = await service.app.inject({
      method: 'OPTIONS',
      url: '/api/v1/users/@me',
      headers: { origin, host: 'localhost:80', 'access-control-request-method': 'GET' },
    });
    expect(response.headers['access-control-allow-origin']).toBe(allowed);
    expect(response.statusCode).toBe(allowed ? 204 : 403);
    if (allowed) expect(response.headers['access-control-allow-headers']).toContain('Authorization');
  });
});

describe('failures', () => {
  it('answers a path with broken percent-encoding with a Russian 400', async () => {
    const response = await service.app.inject({ method: 'GET', url: '/api/v1/users/%E0%A4%A' });
    expect(response.statusCode).toBe(400);
    expect(errorOf(response)).toBe('Некорректный адрес запроса');
  });

  it('answers an unknown path under the API with a Russian 404 message', async () => {
    const response = await service.call('GET', '/no/such/thing', { token: user.token });
    expect(response.statusCode).toBe(404);
    expect(errorOf(response)).toBe('Не найдено');
  });
});
