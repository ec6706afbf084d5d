import { readdirSync } from 'node:fs';
import { connect, type Socket } from 'node:net';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, it, vi } from 'vitest';
import { defaultLimits } from '../src/config.js';
import { GatewayClient } from './support/socket.js';
import { startTestService, type TestService, type TestUser } from './support/harness.js';

// Far apart, so which deadline cut a connection shows in when it was cut, even on a loaded machine.
const HEADERS_MS = 300;
const KEEP_ALIVE_MS = 300;
const IDLE_MS = 3000;
const REQUEST_MS = 5000;
/** A trickling client sends a byte this often: never idle long enough for the idle deadline. */
const TRICKLE_MS = 100;

let service: TestService;
let user: TestUser;
let baseUrl: string;

// The account is made through `inject`, which no deadline touches, so a loaded machine cannot make
// the set-up itself run into these short deadlines; only the raw connections below meet them.
beforeAll(async () => {
  service = await startTestService({
    limits: {
      ...defaultLimits(true),
      httpHeadersMs: HEADERS_MS,
      httpKeepAliveMs: KEEP_ALIVE_MS,
      httpIdleMs: IDLE_MS,
      httpRequestMs: REQUEST_MS,
    },
  });
  user = await service.signUp('Slow');
  baseUrl = await service.app.listen({ host: '127.0.0.1', port: 0 });
});
afterAll(() => service.close());

/** A raw connection that records what the service answers and when it closes. */
class RawClient {
  answer = '';
  closedAt: number | undefined;
  private readonly socket: Socket;
  private readonly closed: Promise<void>;
  private trickling: NodeJS.Timeout | undefined;

  constructor() {
    const { port } = new URL(baseUrl);
    this.socket = connect(Number(port), '127.0.0.1');
    this.socket.on('data', (data: Buffer) => (this.answer += data.toString('latin1')));
    this.socket.on('error', () => undefined);
    this.closed = new Promise((resolve) =>
      this.socket.on('close', () => {
        this.closedAt = Date.now();
        clearInterval(this.trickling);
        resolve();
      }),
    );
  }

  async ready(): Promise<this> {
    await new Promise((resolve) => this.socket.once('connect', resolve));
    return this;
  }

  send(text: string): void {
    if (!this.socket.destroyed) this.socket.write(text);
  }

  /** Sends `text` one byte at a time, `TRICKLE_MS` apart, then keeps sending spaces. */
  trickle(text: string): void {
    let next = 0;
    this.trickling = setInterval(() => this.send(text[next++] ?? ' '), TRICKLE_MS);
  }

  async untilAnswered(marker: string): Promise<number> {
    while (!this.answer.includes(marker)) {
      if (this.closedAt !== undefined) throw new Error(`closed before "${marker}": ${this.answer}`);
      await new Promise((resolve) => setTimeout(resolve, 5));
    }
    return Date.now();
  }

  /** Milliseconds from `since` until the service closed the connection, or Infinity after `limitMs`. */
  async closedAfter(since: number, limitMs = 15_000): Promise<number> {
    const limit = new Promise((resolve) => setTimeout(resolve, limitMs));
    await Promise.race([this.closed, limit]);
    this.socket.destroy();
    clearInterval(this.trickling);
    return this.closedAt === undefined ? Infinity : this.closedAt - since;
  }
}

const GET_BOOTSTRAP = 'GET /api/v1/client/bootstrap HTTP/1.1\r\nHost: service\r\n\r\n';

describe('HTTP deadlines on a real connection', { timeout: 20_000 }, () => {
  it('cuts a connection that never sends a request', async () => {
    const client = await new RawClient().ready();
    const elapsed = await client.closedAfter(Date.now());
    expect(elapsed).toBeGreaterThanOrEqual(HEADERS_MS - 50);
    expect(elapsed).toBeLessThan(IDLE_MS + 1000);
  });

  it('answers 408 and cuts a client that sends its headers too slowly', async () => {
    const client = await new RawClient().ready();
    const started = Date.now();
    client.trickle('GET /api/v1/client/bootstrap HTTP/1.1\r\nHost: service\r\nX-Slow: ' + 'a'.repeat(200));
    const elapsed = await client.closedAfter(started);
    expect(elapsed).toBeGreaterThanOrEqual(HEADERS_MS - 50);
    expect(elapsed).toBeLessThan(IDLE_MS);
    expect(client.answer).toMatch(/^HTTP\/1\.1 408 /);
  });

  it('gives the next request on a kept-alive connection its own header deadline', async () => {
    const client = await new RawClient().ready();
    client.send(GET_BOOTSTRAP);
    const answered = await client.untilAnswered('"announcements"');
    client.trickle('GET /api/v1/client/bootstrap HTTP/1.1\r\nHost: service\r\nX-Slow: ' + 'a'.repeat(200));
    const elapsed = await client.closedAfter(answered);
    expect(elapsed).toBeLessThan(IDLE_MS);
  });

  it('closes a kept-alive connection left idle after its answer', async () => {
    const client = await new RawClient().ready();
    client.send(GET_BOOTSTRAP);
    const answered = await client.untilAnswered('"announcements"');
    const elapsed = await client.closedAfter(answered);
    expect(elapsed).toBeGreaterThanOrEqual(KEEP_ALIVE_MS - 50);
    expect(elapsed).toBeLessThan(IDLE_MS);
  });

  it.each([
    ['a JSON body', '/api/v1/auth/login', 'application/json', ''],
    ['an upload', '/api/v1/uploads', 'image/png', 'Authorization: Bearer {token}\r\n'],
  ])('cuts %s that never finishes, at the request deadline', async (_case, path, type, extra) => {
    const client = await new RawClient().ready();
    const started = Date.now();
    client.send(
      `POST ${path} HTTP/1.1\r\nHost: service\r\nContent-Type: ${type}\r\nContent-Length: 100000\r\n` +
        `${extra.replace('{token}', user.token)}\r\n{"email":`,
    );
    client.trickle('"x'.padEnd(1000, 'x'));
    const elapsed = await client.closedAfter(started);
    expect(elapsed).toBeGreaterThanOrEqual(REQUEST_MS - 50);
    expect(elapsed).toBeLessThan(REQUEST_MS + IDLE_MS);
    expect(client.answer).toMatch(/^(HTTP\/1\.1 408 |$)/);
    // The part of an upload that came is not kept.
    await vi.waitFor(() => expect(readdirSync(join(service.config.dataDir, 'uploads'))).toEqual([]));
  });

  it('cuts a client that stops sending in the middle of its body, at the idle deadline', async () => {
    const client = await new RawClient().ready();
    const started = Date.now();
    client.send(
      'POST /api/v1/auth/login HTTP/1.1\r\nHost: service\r\nContent-Type: application/json\r\n' +
        'Content-Length: 1000\r\n\r\n{"email":',
    );
    const elapsed = await client.closedAfter(started);
    expect(elapsed).toBeGreaterThanOrEqual(IDLE_MS - 50);
    expect(elapsed).toBeLessThan(REQUEST_MS);
  });

  it('leaves a quiet gateway connection open past every deadline', async () => {
    const gateway = await GatewayClient.connect(baseUrl, user.token);
    await new Promise((resolve) => setTimeout(resolve, REQUEST_MS + 500));
    expect(gateway.socket.readyState).toBe(gateway.socket.OPEN);
    await gateway.close();
  });
});
