import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { showError, useErrorBanner } from '../notices/errorBanner';
import { useClientStore } from '../store/ClientStore';
import { REALTIME_UNAVAILABLE } from './RealtimeConnection';
import { startRealtime } from './realtimeController';
import { useConnectionStore } from './connectionStore';
import { FakeWebSocket } from './testing/FakeWebSocket';

const TOKEN = 'sécret&token=x';

function signIn(accessToken: string | null): void {
  useClientStore.getState().setSession(accessToken ? { accessToken, refreshToken: 'refresh' } : null);
}

const status = () => useConnectionStore.getState().status;
const banner = () => useErrorBanner.getState().text;
let stop: () => void = () => undefined;

beforeEach(() => {
  vi.useFakeTimers();
  vi.stubGlobal('WebSocket', FakeWebSocket);
  FakeWebSocket.instances = [];
  vi.spyOn(console, 'info').mockImplementation(() => undefined);
  vi.spyOn(console, 'warn').mockImplementation(() => undefined);
  showError(null);
  signIn(TOKEN);
  stop = startRealtime();
});

afterEach(() => {
  stop();
  signIn(null);
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

describe('connection lifetime', () => {
  it('opens one socket for the token, with the token percent-encoded in the query', () => {
    expect(FakeWebSocket.instances).toHaveLength(1);
    expect(FakeWebSocket.latest().url).toBe(`ws://service.test/ws?token=${encodeURIComponent(TOKEN)}`);
    expect(status()).toBe('connecting');
    FakeWebSocket.latest().open();
    expect(status()).toBe('online');
  });

  it('waits 1, 2, 4, 8 and then 15 s between attempts, and 1 s again after an open', () => {
    for (const wait of [1000, 2000, 4000, 8000, 15000, 15000]) {
      const opened = FakeWebSocket.instances.length;
      FakeWebSocket.latest().fail();
      expect(status()).toBe('offline');
      vi.advanceTimersByTime(wait - 1);
      expect(FakeWebSocket.instances).toHaveLength(opened);
      vi.advanceTimersByTime(1);
      expect(FakeWebSocket.instances).toHaveLength(opened + 1);
      expect(status()).toBe('connecting');
    }
    FakeWebSocket.latest().open();
    FakeWebSocket.latest().drop();
    const opened = FakeWebSocket.instances.length;
    vi.advanceTimersByTime(1000);
    expect(FakeWebSocket.instances).toHaveLength(opened + 1);
  });

  it('replaces the connection when the token changes, and stops for good on sign-out', () => {
    const first = FakeWebSocket.latest();
    first.open();
    signIn('second-token');
    expect(first.close).toHaveBeenCalled();
    expect(FakeWebSocket.instances).toHaveLength(2);
    expect(FakeWebSocket.latest().url).toContain('token=second-token');

    // Late events of the replaced socket change nothing and schedule nothing.
    first.fail();
    expect(status()).toBe('connecting');
    expect(banner()).toBeNull();

    signIn(null);
    expect(FakeWebSocket.latest().close).toHaveBeenCalled();
    expect(status()).toBe('offline');
    vi.advanceTimersByTime(60_000);
    expect(FakeWebSocket.instances).toHaveLength(2);
  });

  it('cancels a pending reconnect when the token changes', () => {
    FakeWebSocket.latest().fail();
    signIn('second-token');
    vi.advanceTimersByTime(60_000);
    expect(FakeWebSocket.instances.map((socket) => socket.url.split('token=')[1])).toEqual([
      encodeURIComponent(TOKEN),
      'second-token',
    ]);
  });

  it.each([
    { code: 1008, reason: 'session ended', checks: 1 },
    { code: 1008, reason: 'invalid token', checks: 1 },
    { code: 1001, reason: 'going away', checks: 0 },
  ])('has the session checked when the gateway closes with $code $reason', ({ code, reason, checks }) => {
    stop();
    const checkSession = vi.fn();
    stop = startRealtime(checkSession);
    FakeWebSocket.latest().open();
    FakeWebSocket.latest().drop(code, reason);
    expect(checkSession).toHaveBeenCalledTimes(checks);
  });

  it('keeps the connection open through frames it cannot read', () => {
    const socket = FakeWebSocket.latest();
    socket.open();
    for (const data of [
      'not json',
      '{"op":"message.create","d":{}}',
      '[1]',
      new ArrayBuffer(2),
      '{"op":7}',
    ]) {
      expect(() => socket.receive(data)).not.toThrow();
    }
    expect(socket.close).not.toHaveBeenCalled();
    expect(status()).toBe('online');
  });
});

describe('error banner', () => {
  it('is set on error and cleared by the next open', () => {
    FakeWebSocket.latest().fail();
    expect(banner()).toBe(REALTIME_UNAVAILABLE);
    vi.advanceTimersByTime(1000);
    FakeWebSocket.latest().open();
    expect(banner()).toBeNull();
  });

  it('is left alone by an open once another text replaced it', () => {
    FakeWebSocket.latest().fail();
    showError('Не удалось загрузить сообщения');
    vi.advanceTimersByTime(1000);
    FakeWebSocket.latest().open();
    expect(banner()).toBe('Не удалось загрузить сообщения');
  });
});

describe('console lines', () => {
  it('mask the token and never write it', () => {
    FakeWebSocket.latest().fail();
    vi.advanceTimersByTime(1000);
    FakeWebSocket.latest().open();
    const lines = [...vi.mocked(console.info).mock.calls, ...vi.mocked(console.warn).mock.calls].map((call) =>
      call.map(String).join(' '),
    );
    expect(lines).toContain('[realtime] connecting to ws://service.test/ws?token=***');
    expect(lines.some((line) => line.startsWith('[realtime] error'))).toBe(true);
    expect(lines.some((line) => line.startsWith('[realtime] closed 1006'))).toBe(true);
    expect(lines).toContain('[realtime] connected');
    for (const line of lines) {
      expect(line).not.toContain('sécret');
      expect(line).not.toContain(encodeURIComponent(TOKEN));
    }
  });
});
