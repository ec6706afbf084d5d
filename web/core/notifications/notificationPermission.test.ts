import { afterEach, describe, expect, it, vi } from 'vitest';
import { askNotificationPermission, permissionCache } from './notificationPermission';

afterEach(() => {
  vi.unstubAllGlobals();
  delete window.__velmoraHost;
});

describe('the permission of a run', () => {
  it('asks once and answers the first result from then on', async () => {
    const ask = vi.fn().mockResolvedValue(true);
    const cache = permissionCache(ask);
    expect(await cache.ensure()).toBe(true);
    expect(await cache.ensure()).toBe(true);
    expect(ask).toHaveBeenCalledTimes(1);
  });

  it('answers "not allowed" while the first question is open, and for a question that failed', async () => {
    let answer!: (allowed: boolean) => void;
    const cache = permissionCache(() => new Promise((resolve) => (answer = resolve)));
    const first = cache.ensure();
    expect(await cache.ensure()).toBe(false);
    answer(true);
    expect(await first).toBe(true);

    const failing = permissionCache(() => Promise.reject(new Error('host gone')));
    expect(await failing.ensure()).toBe(false);
  });
});

function hostAnswering(granted: boolean, request: string | Error) {
  const invoke = vi.fn((command: string) => {
    if (command === 'notification_permission_granted') return Promise.resolve(granted);
    return request instanceof Error ? Promise.reject(request) : Promise.resolve(request);
  });
  window.__velmoraHost = { invoke, listen: vi.fn() };
  return invoke;
}

describe('asking inside the host', () => {
  it.each([
    ['already allowed', true, 'denied', true],
    ['granted on request', false, 'granted', true],
    ['refused on request', false, 'denied', false],
  ])('%s', async (_case, granted, request, allowed) => {
    const invoke = hostAnswering(granted, request);
    expect(await askNotificationPermission()).toBe(allowed);
    expect(invoke.mock.calls.map(([command]) => command)).toEqual(
      granted
        ? ['notification_permission_granted']
        : ['notification_permission_granted', 'notification_permission_request'],
    );
  });
});

describe('asking in a browser', () => {
  it.each([
    ['granted', 'denied', true, false],
    ['denied', 'granted', false, false],
    ['default', 'granted', true, true],
    ['default', 'default', false, true],
  ])('with the permission "%s" and a request answering "%s"', async (current, answer, allowed, asked) => {
    const requestPermission = vi.fn().mockResolvedValue(answer);
    vi.stubGlobal('Notification', { permission: current, requestPermission });
    expect(await askNotificationPermission()).toBe(allowed);
    expect(requestPermission).toHaveBeenCalledTimes(asked ? 1 : 0);
  });

  it('is not allowed without a notification API', async () => {
    vi.stubGlobal('Notification', undefined);
    expect(await askNotificationPermission()).toBe(false);
  });
});
