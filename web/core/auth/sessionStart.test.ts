import { afterEach, beforeEach, expect, it, vi } from 'vitest';
import type { MentionCount, Server, TokenPair, User } from '../api/records';
import { registerLoad, startLoadSchedule } from '../loads/loadSchedule';
import { createClientStore } from '../store/ClientStore';
import { createSessionController } from './sessionController';

// A start with a stored session refreshes the tokens and loads the profile at the same time; the
// two answers may come in either order or together, and the first screen must come up each way.

const answerAfter = <T>(ms: number, value: T) => new Promise<T>((done) => setTimeout(() => done(value), ms));

let stops: (() => void)[] = [];

beforeEach(() => {
  vi.useFakeTimers();
  localStorage.setItem(
    'velmora_session',
    JSON.stringify({ accessToken: 'access-0', refreshToken: 'refresh-0' }),
  );
});

afterEach(() => {
  stops.forEach((stop) => stop());
  stops = [];
  vi.useRealTimers();
});

function startWithStoredSession(refreshMs: number, profileMs: number) {
  const store = createClientStore();
  const profileTokens: string[] = [];
  const view = { loading: true, error: null as string | null };
  const api = {
    refresh: () =>
      answerAfter(refreshMs, { access_token: 'access-1', refresh_token: 'refresh-1' } as TokenPair),
    logout: () => Promise.resolve(),
    me: (token: string) => {
      profileTokens.push(token);
      return answerAfter(profileMs, { id: 'u1', username: `anna (${token})` } as User);
    },
    listServers: () => answerAfter(profileMs, [{ id: 's1' }] as Server[]),
    mentionCounts: () => answerAfter(profileMs, [] as MentionCount[]),
  };
  const controller = createSessionController({
    api,
    store,
    view: {
      showError: (text) => void (view.error = text),
      setProfileLoading: (loading) => void (view.loading = loading),
      setProfileLoadError: () => undefined,
    },
    setTokenRefresher: () => undefined,
    resetAccount: () => undefined,
  });
  // The order of the shell's start: session keeping first, then the schedule for the restored token.
  stops = [registerLoad('token', ({ token }) => controller.loadProfile(token))];
  stops.push(controller.keepSessionFresh(), startLoadSchedule(store));
  return { store, view, profileTokens };
}

it.each([
  { order: 'the refresh first', refreshMs: 300, profileMs: 400 },
  { order: 'the profile first', refreshMs: 400, profileMs: 300 },
  { order: 'both in the same moment', refreshMs: 412, profileMs: 412 },
])(
  'with $order, loads the profile once more with the new token and leaves the loading screen',
  async ({ refreshMs, profileMs }) => {
    const { store, view, profileTokens } = startWithStoredSession(refreshMs, profileMs);
    await vi.advanceTimersByTimeAsync(refreshMs + profileMs + 100);

    expect(profileTokens).toEqual(['access-0', 'access-1']);
    expect(store.getState().session?.accessToken).toBe('access-1');
    expect(store.getState().user?.username).toBe('anna (access-1)');
    expect(view).toEqual({ loading: false, error: null });
  },
);
