import { HttpResponse } from 'msw';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { fakeService } from './fakeService';
import {
  ApiError,
  REQUEST_TIMEOUT_MESSAGE,
  REQUEST_TIMEOUT_MS,
  SESSION_EXPIRED_MESSAGE,
  originOf,
  request,
  setTokenRefresher,
  withApiOrigin,
} from './request';

const service = fakeService();
// The request function is the same door for every route: most tests here knock with paths and
// answers of no route, to see how it copes with whatever comes back, and say so.

afterEach(() => setTokenRefresher(null));

function bearer(index: number): string | null {
  return service.requests[index]?.headers.get('Authorization') ?? null;
}

/** Answers 401 to every token but `valid`. */
function acceptOnly(valid: string) {
  service.answerOffContract(({ headers }) =>
    headers.get('Authorization') === `Bearer ${valid}`
      ? HttpResponse.json({ ok: true })
      : HttpResponse.json({ error: { message: 'token expired' } }, { status: 401 }),
  );
}

describe('request', () => {
  it('sends a GET with Content-Type and the bearer token, and no body', async () => {
    service.answerOffContract(() => HttpResponse.json([{ id: '1' }]));

    await expect(request('/servers', { token: 'abc' })).resolves.toEqual([{ id: '1' }]);

    const [sent] = service.requests;
    expect(sent?.method).toBe('GET');
    expect(sent?.url.href).toBe('http://service.test/api/v1/servers');
    expect(sent?.headers.get('Content-Type')).toBe('application/json');
    expect(sent?.headers.get('Authorization')).toBe('Bearer abc');
    expect(sent?.body).toBe('');
  });

  it('sends the body as JSON and no Authorization without a token', async () => {
    await request('/auth/login', { method: 'POST', body: { email: 'a@b.ru', password: 'пароль' } });

    const [sent] = service.requests;
    expect(sent?.method).toBe('POST');
    expect(sent?.headers.has('Authorization')).toBe(false);
    expect(JSON.parse(sent?.body ?? '')).toEqual({ email: 'a@b.ru', password: 'пароль' });
  });

  it('answers nothing for 204', async () => {
    service.answer(() => new HttpResponse(null, { status: 204 }));

    await expect(request('/messages/1', { method: 'DELETE', token: 't' })).resolves.toBeUndefined();
  });

  it.each([
    {
      status: 403,
      body: JSON.stringify({ error: { message: 'Недостаточно прав' } }),
      message: 'Недостаточно прав',
    },
    { status: 502, body: '<html>Bad Gateway</html>', message: 'HTTP 502' },
    { status: 500, body: JSON.stringify({ detail: 'oops' }), message: 'HTTP 500' },
    { status: 404, body: JSON.stringify({ error: { message: '' } }), message: 'HTTP 404' },
    { status: 400, body: JSON.stringify({ error: 'bad' }), message: 'HTTP 400' },
    {
      status: 401,
      body: JSON.stringify({ error: { message: 'Неверный пароль' } }),
      message: SESSION_EXPIRED_MESSAGE,
    },
  ])('fails a $status answer with "$message"', async ({ status, body, message }) => {
    service.answerOffContract(() => new HttpResponse(body, { status }));

    const failure = request('/x', { method: 'POST', body: {} });

    await expect(failure).rejects.toBeInstanceOf(ApiError);
    await expect(failure).rejects.toMatchObject({ message, status });
  });

  it("fails a success that is not JSON with the parser's message", async () => {
    service.answerOffContract(() => new HttpResponse('not json', { status: 200 }));

    await expect(request('/x')).rejects.toBeInstanceOf(SyntaxError);
  });

  it('passes a network failure through unchanged', async () => {
    service.answerOffContract(() => HttpResponse.error());

    await expect(request('/x')).rejects.toBeInstanceOf(TypeError);
  });

  it('gives up on a service that never answers, the way a failed connection does', async () => {
    vi.useFakeTimers();
    try {
      service.answerOffContract(() => new Promise<never>(() => undefined));
      let settled = false;
      const failure = request('/users/@me', { token: 't' }).finally(() => (settled = true));
      failure.catch(() => undefined);

      await vi.advanceTimersByTimeAsync(REQUEST_TIMEOUT_MS - 1);
      expect(settled).toBe(false);
      await vi.advanceTimersByTimeAsync(1);
      await expect(failure).rejects.toMatchObject({ name: 'TimeoutError', message: REQUEST_TIMEOUT_MESSAGE });
    } finally {
      vi.useRealTimers();
    }
  });
});

describe('request after a 401', () => {
  it('never calls the refresher when no token was sent', async () => {
    const refresher = vi.fn(async () => 'fresh');
    setTokenRefresher(refresher);
    acceptOnly('fresh');

    await expect(request('/auth/login', { method: 'POST', body: {} })).rejects.toThrow(
      SESSION_EXPIRED_MESSAGE,
    );
    expect(refresher).not.toHaveBeenCalled();
    expect(service.requests).toHaveLength(1);
  });

  it('retries once with the refreshed token, keeping method and body', async () => {
    setTokenRefresher(async () => 'fresh');
    acceptOnly('fresh');

    await expect(
      request('/channels/1/messages', { method: 'POST', token: 'stale', body: { content: 'привет' } }),
    ).resolves.toEqual({ ok: true });

    expect(service.requests.map((sent) => [sent.method, sent.body])).toEqual([
      ['POST', '{"content":"привет"}'],
      ['POST', '{"content":"привет"}'],
    ]);
    expect([bearer(0), bearer(1)]).toEqual(['Bearer stale', 'Bearer fresh']);
  });

  it('retries even when the refresher answers the same token', async () => {
    setTokenRefresher(async () => 'same');
    let calls = 0;
    service.answerOffContract(() =>
      ++calls === 1 ? new HttpResponse(null, { status: 401 }) : HttpResponse.json(1),
    );

    await expect(request('/x', { token: 'same' })).resolves.toBe(1);
    expect(service.requests).toHaveLength(2);
  });

  it('fails after exactly two requests when the retry also meets a 401', async () => {
    const refresher = vi.fn(async () => 'also-expired');
    setTokenRefresher(refresher);
    acceptOnly('never');

    await expect(request('/x', { token: 'stale' })).rejects.toThrow(SESSION_EXPIRED_MESSAGE);
    expect(refresher).toHaveBeenCalledTimes(1);
    expect(service.requests).toHaveLength(2);
  });

  it.each([
    { case: 'the refresher answers no token', refresher: async () => null },
    { case: 'the refresher fails', refresher: async () => Promise.reject(new Error('offline')) },
    { case: 'the slot is empty', refresher: null },
  ])('fails without a second request when $case', async ({ refresher }) => {
    setTokenRefresher(refresher);
    acceptOnly('fresh');

    await expect(request('/x', { token: 'stale' })).rejects.toThrow(SESSION_EXPIRED_MESSAGE);
    expect(service.requests).toHaveLength(1);
  });

  it('shares one refresh between requests that meet a 401 together', async () => {
    let openGate: () => void = () => {};
    const gate = new Promise<void>((resolve) => (openGate = resolve));
    const refresher = vi.fn(() => gate.then(() => 'fresh'));
    setTokenRefresher(refresher);
    acceptOnly('fresh');

    const pending = ['/a', '/b', '/c'].map((path) => request(path, { token: 'stale' }));
    await vi.waitFor(() => expect(refresher).toHaveBeenCalled());
    await vi.waitFor(() => expect(service.requests).toHaveLength(3));
    openGate();

    await expect(Promise.all(pending)).resolves.toEqual([{ ok: true }, { ok: true }, { ok: true }]);
    expect(refresher).toHaveBeenCalledTimes(1);
    expect(service.requests.slice(3).map((sent) => sent.headers.get('Authorization'))).toEqual([
      'Bearer fresh',
      'Bearer fresh',
      'Bearer fresh',
    ]);
  });

  it('starts a new refresh for a 401 that comes after the last one finished', async () => {
    const tokens = ['first', 'second'];
    const refresher = vi.fn(async () => tokens.shift() ?? null);
    setTokenRefresher(refresher);
    acceptOnly('second');

    await expect(request('/x', { token: 'stale' })).rejects.toThrow(SESSION_EXPIRED_MESSAGE);
    await expect(request('/x', { token: 'first' })).resolves.toEqual({ ok: true });
    expect(refresher).toHaveBeenCalledTimes(2);
  });
});

describe('API origin', () => {
  it.each([
    ['https://chat.example.ru:8443/api/v1', 'https://chat.example.ru:8443'],
    ['http://127.0.0.1:8787/api/v1', 'http://127.0.0.1:8787'],
    ['not a url', ''],
    ['', ''],
  ])('of %j is %j', (base, origin) => {
    expect(originOf(base)).toBe(origin);
  });

  it.each([
    ['/uploads/a.png', 'http://service.test', 'http://service.test/uploads/a.png'],
    ['/uploads/a.png', '', '/uploads/a.png'],
    ['https://cdn.example.ru/a.png', 'http://service.test', 'https://cdn.example.ru/a.png'],
    ['', 'http://service.test', ''],
  ])('makes %j absolute against %j', (url, origin, expected) => {
    expect(withApiOrigin(url, origin)).toBe(expected);
  });
});
