import { chmodSync, mkdtempSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { buildService } from '../src/app.js';
import { startTestService, type TestService } from './support/harness.js';

describe('outside development mode', () => {
  let service: TestService;
  let user: { id: string; token: string };
  beforeAll(async () => {
    service = await startTestService({ devMode: false }, { network: true });
    // No verification code is answered outside development mode, so the address is confirmed directly.
    const email = 'buyer@example.test';
    const password = 'correct horse';
    await service.call('POST', '/auth/register', {
      body: { username: 'Buyer', email, password, accepted_terms: true },
    });
    service.sql('UPDATE users SET email_verified = 1 WHERE email = ?', email);
    const token = (await service.call('POST', '/auth/login', { body: { email, password } })).json()
      .access_token;
    const me = (await service.call('GET', '/users/@me', { token })).json();
    user = { id: me.id, token };
  });
  afterAll(() => service.close());

  it.each([
    ['the payment stand-in page', 'GET', '/pay/anything', 404],
    ['the payment stand-in confirmation', 'POST', '/pay/anything/confirm', 404],
  ])('does not serve %s', async (_case, method, path, status) => {
    const response = await fetch(`${service.baseUrl}${path}`, { method });
    expect(response.status).toBe(status);
  });

  it.each([
    ['a payment', 'POST', '/payments', { item_type: 'lumeo' }, 503],
    ['the development badge switch', 'PUT', '/dev/users/self/verified', { verified: true }, 404],
  ])('refuses %s', async (_case, method, path, body, status) => {
    const response = await service.call(method, path.replace('self', user.id), { token: user.token, body });
    expect(response.statusCode).toBe(status);
  });

  it('refuses to start with a data folder other users may read', async () => {
    const dataDir = mkdtempSync(join(tmpdir(), 'velmora-shared-'));
    chmodSync(dataDir, 0o755);
    try {
      await expect(buildService({ ...service.config, dataDir })).rejects.toThrow(/chmod 700/);
    } finally {
      rmSync(dataDir, { recursive: true, force: true });
    }
  });
});

describe('the data folder', () => {
  it('is created private, with a private database and uploads folder', async () => {
    const parent = mkdtempSync(join(tmpdir(), 'velmora-parent-'));
    const dataDir = join(parent, 'data');
    const service = await startTestService({ dataDir });
    try {
      const modeOf = (path: string) => statSync(path).mode & 0o777;
      expect(modeOf(dataDir)).toBe(0o700);
      expect(modeOf(join(dataDir, 'devservice.sqlite3'))).toBe(0o600);
      expect(modeOf(join(dataDir, 'uploads'))).toBe(0o700);
    } finally {
      await service.close();
      rmSync(parent, { recursive: true, force: true });
    }
  });
});
