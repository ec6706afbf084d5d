import { http, HttpResponse } from 'msw';
import { setupServer } from 'msw/node';
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import * as auth from '../api/endpoints/auth';
import * as users from '../api/endpoints/users';
import * as serverCalls from '../api/endpoints/servers';
import type { Server, TokenPair, User } from '../api/records';
import { setTokenRefresher } from '../api/request';
import { createClientStore, forgetAccount } from '../store/ClientStore';
import {
  createSessionController,
  REFRESH_INTERVAL_MS,
  type ProfileLoadView,
  type SessionController,
} from './sessionController';

const API = 'http://service.test/api/v1';
const service = setupServer();

beforeAll(() => service.listen({ onUnhandledRequest: 'error' }));
afterEach(() => {
  service.resetHandlers();
  vi.useRealTimers();
});
afterAll(() => service.close());

const user: User = {
  id: 'u1',
  username: 'anna',
  discriminator: '0001',
  bio: null,
  verified: false,
  lumeo: false,
};
const servers = [{ id: 's1' }, { id: 's2' }] as Server[];

/**
 * A stand-in for the refresh endpoint that hands out numbered token pairs and can be held open;
 * with `failWith` it answers that status instead.
 */
function refreshEndpoint(options: { failWith?: number } = {}) {
  const received: string[] = [];
  let release: () => void = () => undefined;
  let held: Promise<void> | null = null;
  const handler = http.post(`${API}/auth/refresh`, async ({ request: call }) => {
    const { refresh_token } = (await call.json()) as { refresh_token: string };
    received.push(refresh_token);
    if (held) await held;
    if (options.failWith)
      return HttpResponse.json({ error: { message: 'Отказ' } }, { status: options.failWith });
    const n = received.length;
    return HttpResponse.json({
      access_token: `access-${n}`,
      refresh_token: `refresh-${n}`,
    } satisfies TokenPair);
  });
  return {
    handler,
    received,
    hold() {
      held = new Promise((done) => (release = done));
    },
    release: () => release(),
  };
}

/** Profile endpoints that accept only `goodToken` and record which token each call carried. */
function profileEndpoints(goodToken: string) {
  const meTokens: string[] = [];
  const guard = (authorization: string | null) =>
    authorization === `Bearer ${goodToken}` ? null : new HttpResponse(null, { status: 401 });
  return {
    meTokens,
    handlers: [
      http.get(`${API}/users/@me`, ({ request: call }) => {
        meTokens.push(call.headers.get('Authorization') ?? '');
        return guard(call.headers.get('Authorization')) ?? HttpResponse.json(user);
      }),
      http.get(
        `${API}/servers`,
        ({ request: call }) => guard(call.headers.get('Authorization')) ?? HttpResponse.json(servers),
      ),
      http.get(
        `${API}/users/@me/mentions`,
        ({ request: call }) =>
          guard(call.headers.get('Authorization')) ?? HttpResponse.json([{ channel_id: 'c1', count: 2 }]),
      ),
    ],
  };
}

function recordingView() {
  const view = {
    banner: null as string | null,
    loading: false,
    loadError: null as string | null,
    showError: (text: string | null) => void (view.banner = text),
    setProfileLoading: (loading: boolean) => void (view.loading = loading),
    setProfileLoadError: (text: string | null) => void (view.loadError = text),
  };
  return view satisfies ProfileLoadView;
}

let store: ReturnType<typeof createClientStore>;
let view: ReturnType<typeof recordingView>;
let controller: SessionController;
let resetAccount: ReturnType<typeof vi.fn<() => void>>;

beforeEach(() => {
  localStorage.setItem(
    'velmora_session',
    JSON.stringify({ accessToken: 'access-0', refreshToken: 'refresh-0' }),
  );
  store = createClientStore();
  view = recordingView();
  resetAccount = vi.fn(() => forgetAccount(store.getState()));
  controller = createSessionController({ api: serviceApi(), store, view, setTokenRefresher, resetAccount });
});

afterEach(() => {
  stopKeeping?.();
  stopKeeping = undefined;
});

let stopKeeping: (() => void) | undefined;

function keepFresh(): void {
  stopKeeping = controller.keepSessionFresh();
}

function serviceApi() {
  return {
    refresh: auth.refresh,
    logout: auth.logout,
    me: users.me,
    listServers: serverCalls.listServers,
    mentionCounts: users.mentionCounts,
  };
}

/** What the shell's load schedule does: a profile load whenever the access token changes. */
function reloadProfileOnNewToken(): void {
  store.subscribe((state, previous) => {
    const token = state.session?.accessToken;
    if (token && token !== previous.session?.accessToken) void controller.loadProfile(token);
  });
}

/** Polls on the real clock; `vi.waitFor` would move the fake one. */
async function eventually(check: () => boolean): Promise<void> {
  for (let attempt = 0; attempt < 200 && !check(); attempt++)
    await new Promise((done) => setTimeout(done, 5));
}

describe('refreshing the session', () => {
  it('runs one refresh for every caller that asks while it is in flight', async () => {
    const refresh = refreshEndpoint();
    const profile = profileEndpoints('access-1');
    service.use(refresh.handler, ...profile.handlers);
    refresh.hold();
    keepFresh();
    // Requests refused with the old token go through the refresher slot and wait for the same refresh.
    const refused = [users.me('access-0'), users.mentionCounts('access-0')];
    const direct = [controller.refreshSession(), controller.refreshSession()];
    await vi.waitFor(() => expect(refresh.received).toHaveLength(1));
    refresh.release();
    await Promise.all([...refused, ...direct]);

    expect(refresh.received).toEqual(['refresh-0']);
    expect(profile.meTokens).toEqual(['Bearer access-0', 'Bearer access-1']);
    expect(store.getState().session).toEqual({ accessToken: 'access-1', refreshToken: 'refresh-1' });
    expect(JSON.parse(localStorage.getItem('velmora_session') ?? '')).toEqual(store.getState().session);

    await controller.refreshSession();
    expect(refresh.received).toEqual(['refresh-0', 'refresh-1']);
  });

  it('refreshes at start-up and loads the profile again with the new access token', async () => {
    const refresh = refreshEndpoint();
    const profile = profileEndpoints('access-1');
    service.use(refresh.handler, ...profile.handlers);
    reloadProfileOnNewToken();

    keepFresh();
    await controller.loadProfile('access-0');
    await vi.waitFor(() => expect(view.loading).toBe(false));

    expect(refresh.received).toEqual(['refresh-0']);
    expect(profile.meTokens.at(-1)).toBe('Bearer access-1');
    expect(store.getState().user?.id).toBe('u1');
    expect(store.getState().mentionCounts).toEqual([{ channel_id: 'c1', count: 2 }]);
    expect(view.loadError).toBeNull();
  });

  it('refreshes every 45 minutes with the latest refresh token until stopped', async () => {
    vi.useFakeTimers({ toFake: ['setInterval', 'clearInterval'] });
    const refresh = refreshEndpoint();
    service.use(refresh.handler);

    const stop = controller.keepSessionFresh();
    // Joining the refresh in flight waits for it without moving the fake clock.
    await controller.refreshSession();
    await vi.advanceTimersByTimeAsync(REFRESH_INTERVAL_MS - 1);
    expect(refresh.received).toHaveLength(1);
    await vi.advanceTimersByTimeAsync(1);
    await eventually(() => store.getState().session?.accessToken === 'access-2');
    expect(refresh.received).toEqual(['refresh-0', 'refresh-1']);

    stop();
    await vi.advanceTimersByTimeAsync(REFRESH_INTERVAL_MS * 2);
    expect(refresh.received).toHaveLength(2);
  });

  it('reloads the profile in place after the 45-minute refresh: no loading screen, zone and server kept', async () => {
    vi.useFakeTimers({ toFake: ['setInterval', 'clearInterval'] });
    const refresh = refreshEndpoint();
    const profile = profileEndpoints('access-2');
    service.use(refresh.handler, ...profile.handlers);
    keepFresh();
    await controller.refreshSession();
    store.setState({ user: { ...user, username: 'старое имя' }, servers, activeServerId: 's2' });
    store.getState().setActiveZone('server');
    const loadingSeen: boolean[] = [];
    const recordLoading = view.setProfileLoading;
    view.setProfileLoading = (loading) => (loadingSeen.push(loading), recordLoading(loading));
    reloadProfileOnNewToken();

    await vi.advanceTimersByTimeAsync(REFRESH_INTERVAL_MS);
    await eventually(() => store.getState().user?.username === 'anna');

    expect(profile.meTokens).toEqual(['Bearer access-2']);
    expect(loadingSeen).not.toContain(true);
    expect(store.getState()).toMatchObject({ activeZone: 'server', activeServerId: 's2' });
  });

  it('applies only the answer to the latest profile load', async () => {
    let releaseFirst: () => void = () => undefined;
    const held = new Promise<void>((done) => (releaseFirst = done));
    service.use(
      http.get(`${API}/users/@me`, async ({ request: call }) => {
        if (call.headers.get('Authorization') === 'Bearer access-0') {
          await held;
          return HttpResponse.json({ ...user, username: 'старое имя' });
        }
        return HttpResponse.json(user);
      }),
      http.get(`${API}/servers`, () => HttpResponse.json(servers)),
      http.get(`${API}/users/@me/mentions`, () => HttpResponse.json([])),
    );
    const older = controller.loadProfile('access-0');
    await controller.loadProfile('access-0b');
    releaseFirst();
    await older;
    expect(store.getState().user?.username).toBe('anna');
  });

  it('gives a profile load refused after every successful refresh one refresh, then signs out quietly', async () => {
    const refresh = refreshEndpoint();
    service.use(refresh.handler, ...profileEndpoints('nobody').handlers);
    keepFresh();
    reloadProfileOnNewToken();
    await controller.loadProfile('access-0');
    await eventually(() => store.getState().session === null);

    expect(store.getState().session).toBeNull();
    expect(refresh.received.length).toBeLessThanOrEqual(3);
    expect([view.banner, view.loadError]).toEqual([null, null]);
    const refreshesAtSignOut = refresh.received.length;
    await new Promise((done) => setTimeout(done, 50));
    expect(refresh.received).toHaveLength(refreshesAtSignOut);
  });

  it('empties the refresher slot when stopped, so a refused request fails without a refresh', async () => {
    const refresh = refreshEndpoint();
    service.use(refresh.handler, ...profileEndpoints('nobody').handlers);
    controller.keepSessionFresh()();
    await vi.waitFor(() => expect(refresh.received).toHaveLength(1));
    await expect(users.me('access-1')).rejects.toThrow('Сессия истекла — войдите заново');
    expect(refresh.received).toHaveLength(1);
  });

  it.each([
    {
      name: 'failed by an overloaded service',
      reply: () => HttpResponse.json({ error: { message: 'Сервис перегружен' } }, { status: 503 }),
    },
    { name: 'answered without tokens', reply: () => HttpResponse.json({ access_token: 'half' }) },
  ])('keeps the old tokens when the refresh is $name', async ({ reply }) => {
    service.use(http.post(`${API}/auth/refresh`, reply));
    await controller.refreshSession();
    expect(store.getState().session).toEqual({ accessToken: 'access-0', refreshToken: 'refresh-0' });
    expect(resetAccount).not.toHaveBeenCalled();
  });

  it.each([401, 403])(
    'signs out to the sign-in screen with the expiry notice when the service refuses the refresh (%i)',
    async (status) => {
      const refresh = refreshEndpoint({ failWith: status });
      service.use(refresh.handler);
      await controller.refreshSession();
      expect(store.getState().session).toBeNull();
      expect(localStorage.getItem('velmora_session')).toBeNull();
      expect(resetAccount).toHaveBeenCalledTimes(1);
      expect(view.banner).toBe('Сессия истекла — войдите заново');
      expect(view.loadError).toBeNull();
    },
  );

  it('ends the session at the first request after it was ended elsewhere, without asking again', async () => {
    const refresh = refreshEndpoint({ failWith: 401 });
    const profile = profileEndpoints('nobody');
    service.use(refresh.handler, ...profile.handlers);
    keepFresh();
    await vi.waitFor(() => expect(store.getState().session).toBeNull());
    store.getState().setSession({ accessToken: 'access-0', refreshToken: 'refresh-0' });
    resetAccount.mockClear();

    await expect(users.me('access-0')).rejects.toThrow('Сессия истекла — войдите заново');
    expect(profile.meTokens).toEqual(['Bearer access-0']);
    expect(store.getState().session).toBeNull();
    expect(resetAccount).toHaveBeenCalledTimes(1);
  });

  it('keeps a session signed in while a refused refresh of the one before was in flight', async () => {
    const refresh = refreshEndpoint({ failWith: 401 });
    service.use(refresh.handler);
    refresh.hold();
    const refreshing = controller.refreshSession();
    await vi.waitFor(() => expect(refresh.received).toHaveLength(1));
    store.getState().setSession({ accessToken: 'access-new', refreshToken: 'refresh-new' });
    refresh.release();
    await refreshing;
    expect(store.getState().session).toEqual({ accessToken: 'access-new', refreshToken: 'refresh-new' });
    expect(resetAccount).not.toHaveBeenCalled();
  });

  it('does not bring a session back when the user signs out while a refresh is in flight', async () => {
    const refresh = refreshEndpoint();
    service.use(
      refresh.handler,
      http.post(`${API}/auth/logout`, () => new HttpResponse(null, { status: 204 })),
    );
    refresh.hold();
    const refreshing = controller.refreshSession();
    await vi.waitFor(() => expect(refresh.received).toHaveLength(1));
    await controller.signOut();
    refresh.release();
    await refreshing;
    expect(store.getState().session).toBeNull();
    expect(localStorage.getItem('velmora_session')).toBeNull();
  });
});

describe('loading the profile', () => {
  it.each([
    { stored: 's2', active: 's2' },
    { stored: 'gone', active: 's1' },
    { stored: null, active: 's1' },
  ])('makes $active active when the stored server is $stored', async ({ stored, active }) => {
    service.use(...profileEndpoints('access-0').handlers);
    store.getState().setActiveServerId(stored);
    await controller.loadProfile('access-0');
    expect(store.getState().activeServerId).toBe(active);
    expect(store.getState().activeZone).toBe('home');
  });

  it('leaves no active server and the zone unchanged when the user has no servers', async () => {
    service.use(
      http.get(`${API}/servers`, () => HttpResponse.json([])),
      ...profileEndpoints('access-0').handlers,
    );
    store.getState().setActiveServerId('s1');
    await controller.loadProfile('access-0');
    expect(store.getState().activeServerId).toBeNull();
    expect(store.getState().activeZone).toBe('server');
  });

  const failures = [
    {
      name: 'a 403 without a message',
      answer: () => new HttpResponse('denied', { status: 403 }),
      signedOut: true,
      shown: null,
    },
    {
      name: 'a message naming the refusal',
      answer: () => HttpResponse.json({ error: { message: 'Forbidden: account banned' } }, { status: 403 }),
      signedOut: true,
      shown: null,
    },
    {
      name: 'an expired session',
      answer: () => new HttpResponse(null, { status: 401 }),
      signedOut: false,
      shown: 'Сессия истекла — войдите заново',
    },
    {
      name: 'a service failure',
      answer: () => HttpResponse.json({ error: { message: 'Сервис перегружен' } }, { status: 503 }),
      signedOut: false,
      shown: 'Сервис перегружен',
    },
  ];

  it.each(failures)('after $name the refresh cannot help', async ({ answer, signedOut, shown }) => {
    // The service cannot refresh just now; a refused refresh ends the session on its own.
    const refresh = refreshEndpoint({ failWith: 503 });
    service.use(
      refresh.handler,
      http.get(`${API}/servers`, answer),
      ...profileEndpoints('access-0').handlers,
    );
    keepFresh();
    await controller.loadProfile('access-0');

    expect(refresh.received.length).toBeGreaterThan(0);
    expect(store.getState().session === null).toBe(signedOut);
    expect(view.banner).toBe(shown);
    expect(view.loadError).toBe(shown);
    expect(view.loading).toBe(false);
    expect(store.getState().user).toBeNull();
  });

  it('leaves the failure to the load of the new token when the refresh replaces it', async () => {
    const refresh = refreshEndpoint();
    const profile = profileEndpoints('access-1');
    service.use(
      refresh.handler,
      http.get(`${API}/users/@me/mentions`, ({ request: call }) =>
        call.headers.get('Authorization') === 'Bearer access-1'
          ? HttpResponse.json([])
          : HttpResponse.json({ error: { message: 'Forbidden' } }, { status: 403 }),
      ),
      ...profile.handlers,
    );
    reloadProfileOnNewToken();
    await controller.loadProfile('access-0');
    await vi.waitFor(() => expect(store.getState().user?.id).toBe('u1'));

    expect(store.getState().session?.accessToken).toBe('access-1');
    expect(view.banner).toBeNull();
    expect(view.loadError).toBeNull();
    await vi.waitFor(() => expect(view.loading).toBe(false));
  });

  it('shows the fixed text when the failure carries no message', async () => {
    service.use(...profileEndpoints('access-0').handlers);
    store.getState().setSession({ accessToken: 'access-0', refreshToken: '' });
    const failing = { ...serviceApi(), me: () => Promise.reject(new Error('')) };
    const local = createSessionController({ api: failing, store, view, setTokenRefresher, resetAccount });
    await local.loadProfile('access-0');
    expect(view.loadError).toBe('Не удалось загрузить профиль');
    expect(store.getState().session).not.toBeNull();
  });
});

describe('a profile answer after signing out', () => {
  it.each([
    { name: 'arrives', reply: () => undefined },
    {
      name: 'fails',
      reply: () => HttpResponse.json({ error: { message: 'Сервис перегружен' } }, { status: 503 }),
    },
  ])('is dropped when it $name', async ({ reply }) => {
    let releaseProfile: () => void = () => undefined;
    const held = new Promise<void>((done) => (releaseProfile = done));
    service.use(
      http.post(`${API}/auth/logout`, () => new HttpResponse(null, { status: 204 })),
      http.get(`${API}/servers`, async () => {
        await held;
        return reply();
      }),
      ...profileEndpoints('access-0').handlers,
    );
    const loading = controller.loadProfile('access-0');
    await controller.signOut();
    releaseProfile();
    await loading;

    expect(store.getState()).toMatchObject({ session: null, user: null, servers: [], activeServerId: null });
    expect(store.getState().activeZone).toBe('server');
    expect(localStorage.getItem('velmora_active_server_id')).toBeNull();
    expect([view.banner, view.loadError, view.loading]).toEqual([null, null, false]);
  });

  it('is dropped when the next user has signed in meanwhile', async () => {
    let releaseFirst: () => void = () => undefined;
    const held = new Promise<void>((done) => (releaseFirst = done));
    const nextUser = { ...user, id: 'u2', username: 'boris' };
    service.use(
      http.post(`${API}/auth/logout`, () => new HttpResponse(null, { status: 204 })),
      http.get(`${API}/users/@me`, async ({ request: call }) => {
        if (call.headers.get('Authorization') === 'Bearer access-0') {
          await held;
          return HttpResponse.json(user);
        }
        return HttpResponse.json(nextUser);
      }),
      http.get(`${API}/servers`, () => HttpResponse.json([])),
      http.get(`${API}/users/@me/mentions`, () => HttpResponse.json([])),
    );
    const first = controller.loadProfile('access-0');
    await controller.signOut();
    store.getState().setSession({ accessToken: 'next-access', refreshToken: 'next-refresh' });
    await controller.loadProfile('next-access');
    releaseFirst();
    await first;

    expect(store.getState().user?.id).toBe('u2');
  });
});

describe('signing out', () => {
  it('signs out locally even when the service cannot be reached, keeping other settings', async () => {
    const logoutBodies: unknown[] = [];
    service.use(
      http.post(`${API}/auth/logout`, async ({ request: call }) => {
        logoutBodies.push(await call.json());
        return HttpResponse.error();
      }),
    );
    const state = store.getState();
    state.setThemeMode('dark');
    state.setUser(user);
    state.setServers(servers);
    state.setActiveServerId('s1');
    state.setActiveChannelId('c1');

    await controller.signOut();

    expect(logoutBodies).toEqual([{ refresh_token: 'refresh-0' }]);
    expect(store.getState()).toMatchObject({
      session: null,
      user: null,
      servers: [],
      channels: [],
      messages: [],
      activeServerId: null,
      activeChannelId: null,
      themeMode: 'dark',
    });
    expect(localStorage.getItem('velmora_session')).toBeNull();
    expect(localStorage.getItem('velmora_active_server_id')).toBeNull();
    expect(localStorage.getItem('velmora_theme')).toBe('dark');
    expect(resetAccount).toHaveBeenCalledOnce();
  });
});
