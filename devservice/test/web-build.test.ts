import { mkdirSync, mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { buildService } from '../src/app.js';
import { DEV_LIVEKIT, defaultLimits } from '../src/config.js';
import type { FastifyInstance } from 'fastify';

let app: FastifyInstance;

beforeAll(async () => {
  const webRoot = mkdtempSync(join(tmpdir(), 'velmora-web-'));
  writeFileSync(join(webRoot, 'index.html'), '<div id="root"></div>');
  mkdirSync(join(webRoot, 'assets'));
  writeFileSync(join(webRoot, 'assets/index-abc.js'), 'console.log(1)');
  app = await buildService({
    host: '127.0.0.1',
    port: 0,
    dataDir: mkdtempSync(join(tmpdir(), 'velmora-data-')),
    webRoot,
    devMode: true,
    liveKit: DEV_LIVEKIT,
    freeFuelUnits: 2,
    limits: defaultLimits(true),
  });
});

afterAll(() => app.close());

describe('web build at "/"', () => {
  it.each([
    ['/', 'text/html', '<div id="root"></div>'],
    ['/channels/1/2', 'text/html', '<div id="root"></div>'],
    ['/assets/index-abc.js', 'javascript', 'console.log(1)'],
  ])('GET %s answers the right file', async (url, type, body) => {
    const response = await app.inject({ method: 'GET', url });
    expect(response.statusCode).toBe(200);
    expect(response.headers['content-type']).toContain(type);
    expect(response.body).toBe(body);
  });

  it('answers unknown API paths with a JSON 404 instead of the application page', async () => {
    const response = await app.inject({ method: 'GET', url: '/api/v1/nothing-here' });
    expect(response.statusCode).toBe(404);
    expect(response.json()).toEqual({ error: { message: expect.any(String) } });
  });
});

describe('client bootstrap', () => {
  it('answers empty announcements without a token', async () => {
    const response = await app.inject({ method: 'GET', url: '/api/v1/client/bootstrap' });
    expect(response.statusCode).toBe(200);
    expect(response.json()).toMatchObject({ announcements: [] });
  });
});
