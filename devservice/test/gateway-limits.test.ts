import type { Socket } from 'node:net';
import { WebSocket } from 'ws';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { defaultLimits } from '../src/config.js';
import { serverWith } from './support/fixtures.js';
import { startTestService, type TestService, type TestUser } from './support/harness.js';
import { GatewayClient } from './support/socket.js';

let service: TestService;
let owner: TestUser;

beforeAll(async () => {
  service = await startTestService(
    { limits: { ...defaultLimits(true), gatewayBufferBytes: 256 * 1024 } },
    { network: true },
  );
  owner = await service.signUp('Owner');
});
afterAll(() => service.close());

const gatewayUrl = (token: string) => `${service.baseUrl.replace(/^http/, 'ws')}/ws?token=${token}`;

/** Opens a connection and answers how it ended up: open, or closed with a code. */
function attempt(token: string): Promise<{ socket: WebSocket; closedWith?: number }> {
  return new Promise((resolve) => {
    const socket = new WebSocket(gatewayUrl(token));
    socket.once('close', (code) => resolve({ socket, closedWith: code }));
    // An accepted connection stays open; a refused one is closed right after opening.
    socket.once('open', () => setTimeout(() => resolve({ socket }), 300));
    socket.once('error', () => undefined);
  });
}

describe('gateway connections', () => {
  it('keeps at most the per-user cap of parallel connections open when one user tries 500 at once', async () => {
    const outcomes = await Promise.all(Array.from({ length: 500 }, () => attempt(owner.token)));
    const open = outcomes.filter((outcome) => outcome.socket.readyState === WebSocket.OPEN);
    expect(open).toHaveLength(defaultLimits(true).gatewayPerUser);
    expect(new Set(outcomes.filter((o) => o.closedWith !== undefined).map((o) => o.closedWith))).toEqual(
      new Set([1013]),
    );
    await Promise.all(
      open.map(({ socket }) => new Promise((done) => (socket.once('close', done), socket.close()))),
    );
  }, 60_000);

  it('drops a reader that never reads once its queue passes the bound', async () => {
    const reader = await service.signUp('Sleeper');
    const server = await serverWith(service, owner, [reader]);
    const watcher = await GatewayClient.connect(service.baseUrl, owner.token);
    const { socket } = await attempt(reader.token);
    // The reader's end stops reading, so what the service sends piles up in front of it.
    (socket as unknown as { _socket: Socket })._socket.pause();
    const dropped = () =>
      watcher.frames.some(
        (f) => f.op === 'presence.online' && f.d.user_id === reader.id && f.d.online === false,
      );
    const content = 'я'.repeat(4000);
    for (let batch = 0; batch < 100 && !dropped(); batch += 1) {
      await Promise.all(
        Array.from({ length: 20 }, () =>
          service.app.inject({
            method: 'POST',
            url: `/api/v1/channels/${server.generalId}/messages`,
            headers: { authorization: `Bearer ${owner.token}`, 'content-type': 'application/json' },
            payload: JSON.stringify({ content }),
          }),
        ),
      );
    }
    await watcher.next('presence.online', (d) => d.user_id === reader.id && d.online === false);
    socket.terminate();
    await watcher.close();
  }, 120_000);
});
