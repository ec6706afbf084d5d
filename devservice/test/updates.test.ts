import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { startTestService, type TestService } from './support/harness.js';

let service: TestService;

beforeAll(async () => {
  service = await startTestService();
});
afterAll(() => service.close());

describe('update files', () => {
  beforeAll(() => {
    const folder = join(service.config.dataDir, 'updates');
    mkdirSync(folder, { recursive: true });
    writeFileSync(join(folder, 'latest.json'), '{"version":"0.2.57"}');
    writeFileSync(join(folder, 'velmora_0.2.57_amd64.deb'), 'package');
  });

  it.each([
    ['/updates/latest.json', 200, 'application/json'],
    ['/updates/velmora_0.2.57_amd64.deb', 200, 'application/octet-stream'],
    ['/updates/missing.json', 404, undefined],
    ['/updates/..%2Fdevservice.sqlite3', 404, undefined],
  ])('GET %s answers %i', async (url, status, type) => {
    const response = await service.app.inject({ method: 'GET', url });
    expect(response.statusCode).toBe(status);
    if (type !== undefined) expect(response.headers['content-type']).toContain(type);
  });
});
