import { existsSync, readdirSync, writeFileSync } from 'node:fs';
import { request as httpRequest } from 'node:http';
import type { Socket } from 'node:net';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { buildService } from '../src/app.js';
import { defaultLimits } from '../src/config.js';
import { errorOf } from './support/fixtures.js';
import { startTestService, type TestService, type TestUser } from './support/harness.js';

const MB = 1024 * 1024;
let service: TestService;
let user: TestUser;
const sockets: Socket[] = [];

beforeAll(async () => {
  service = await startTestService(
    { limits: { ...defaultLimits(true), uploadQuotaBytes: 20 * MB } },
    { network: true },
  );
  service.app.server.on('connection', (socket: Socket) => sockets.push(socket));
  user = await service.signUp('Uploader');
});
afterAll(() => service.close());

const uploadsFolder = () => join(service.config.dataDir, 'uploads');

interface ChunkedOutcome {
  status: number;
  body: string;
  /** Bytes the service read off the connection. */
  serviceRead: number;
}

/** Sends `total` bytes as a chunked body without Content-Length, as fast as the connection takes them. */
function chunkedUpload(token: string, total: number): Promise<ChunkedOutcome> {
  const url = new URL(`${service.baseUrl}/api/v1/uploads`);
  const before = sockets.length;
  return new Promise((resolve, reject) => {
    const request = httpRequest(url, {
      method: 'POST',
      headers: { authorization: `Bearer ${token}`, 'content-type': 'video/mp4' },
    });
    const chunk = Buffer.alloc(64 * 1024, 7);
    let sent = 0;
    let answered = false;
    const pump = () => {
      while (!answered && sent < total) {
        sent += chunk.length;
        if (!request.write(chunk)) return void request.once('drain', pump);
      }
      if (!answered) request.end();
    };
    request.on('response', (response) => {
      answered = true;
      let body = '';
      response.on('data', (part: Buffer) => (body += part));
      response.on('end', () => {
        const socket = sockets[before];
        resolve({ status: response.statusCode ?? 0, body, serviceRead: socket?.bytesRead ?? -1 });
      });
    });
    // The service closes the connection after refusing, so the rest of the body may fail to go out.
    request.on('error', (error) => {
      if (!answered) reject(error);
    });
    pump();
  });
}

describe('streamed uploads', () => {
  it('refuses a chunked 50 MB upload with 413 before 9 MB are read, keeping nothing', async () => {
    const outcome = await chunkedUpload(user.token, 50 * MB);
    expect(outcome.status).toBe(413);
    expect(JSON.parse(outcome.body).error.message).toBe('Файл больше 8 МБ');
    expect(outcome.serviceRead).toBeGreaterThan(0);
    expect(outcome.serviceRead).toBeLessThan(9 * MB);
    expect(readdirSync(uploadsFolder())).toEqual([]);
    expect(service.row('SELECT COUNT(*) AS n FROM uploads')).toEqual({ n: 0 });
  });

  it('stores a chunked upload under the limit as one private file with its row', async () => {
    const outcome = await chunkedUpload(user.token, 2 * MB);
    expect(outcome.status).toBe(200);
    const name = JSON.parse(outcome.body).url.split('/').pop();
    expect(readdirSync(uploadsFolder())).toEqual([name]);
    expect(service.row('SELECT size_bytes FROM uploads WHERE name = ?', name)).toEqual({
      size_bytes: 2 * MB,
    });
  });

  it('refuses uploads past the per-user quota, counting what is already stored', async () => {
    const other = await service.signUp('Hoarder');
    const big = Buffer.alloc(7 * MB, 1);
    const upload = () =>
      service.call('POST', '/uploads', { token: other.token, rawBody: big, contentType: 'video/mp4' });
    expect((await upload()).statusCode).toBe(200);
    expect((await upload()).statusCode).toBe(200);
    const third = await upload();
    expect(third.statusCode).toBe(413);
    expect(errorOf(third)).toMatch(/[А-Яа-я]/);
  }, 30_000);
});

describe('after an interrupted store', () => {
  it('drops partial files, files without a row and rows without a file when the service starts', async () => {
    const folder = uploadsFolder();
    const kept = readdirSync(folder);
    writeFileSync(join(folder, 'AAAAAAAAAAAAAAAAAAAAAAAA.partial'), 'half');
    writeFileSync(join(folder, 'BBBBBBBBBBBBBBBBBBBBBBBB'), 'no row');
    service.sql(
      "INSERT INTO uploads (name, owner_id, content_type, size_bytes, created_at) VALUES ('CCCCCCCCCCCCCCCCCCCCCCCC', ?, 'image/png', 4, '2026-01-01T00:00:00.000Z')",
      user.id,
    );
    const restarted = await buildService(service.config);
    await restarted.close();
    expect(readdirSync(folder).sort()).toEqual(kept.sort());
    expect(existsSync(join(folder, 'BBBBBBBBBBBBBBBBBBBBBBBB'))).toBe(false);
    expect(service.row("SELECT 1 AS n FROM uploads WHERE name = 'CCCCCCCCCCCCCCCCCCCCCCCC'")).toBeUndefined();
  });
});
