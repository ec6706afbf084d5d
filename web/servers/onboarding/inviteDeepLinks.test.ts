import { HttpResponse } from 'msw';
import { afterEach, beforeEach, expect, it } from 'vitest';
import { fakeService } from '../../core/api/fakeService';
import { useErrorBanner } from '../../core/notices/errorBanner';
import { useClientStore } from '../../core/store/ClientStore';
import { resetServerStores, serverRecord, userRecord } from '../testing/fixtures';
import { keepInviteLinksOpen } from './inviteDeepLinks';

const service = fakeService();

type Handler = (event: { payload: unknown }) => void;

/** A stand-in host that started with one link and keeps every event listener it was given. */
function installHost(startUrls: string[]) {
  const listeners: { event: string; handler: Handler; removed: boolean }[] = [];
  window.__velmoraHost = {
    invoke: (command) => Promise.resolve(command === 'deep_links_current' ? startUrls : null),
    listen: (event, handler) => {
      const entry = { event, handler, removed: false };
      listeners.push(entry);
      return Promise.resolve(() => void (entry.removed = true));
    },
  };
  const emit = (event: string, payload: unknown) =>
    listeners
      .filter((entry) => entry.event === event && !entry.removed)
      .forEach((entry) => entry.handler({ payload }));
  return { listeners, emit };
}

const joinedCodes = () =>
  service.requests.map((request) => decodeURIComponent(request.url.pathname.split('/').at(-2) ?? ''));

const signIn = (token: string) =>
  useClientStore.setState({ session: { accessToken: token, refreshToken: 'r' }, user: userRecord('u1') });

let stop: () => void = () => undefined;

beforeEach(() => {
  resetServerStores();
  useErrorBanner.setState({ text: null });
  service.answer(() => HttpResponse.json(serverRecord('s5')));
});

afterEach(() => {
  stop();
  delete window.__velmoraHost;
});

it('joins the start link once, follows later links, and replaces the listeners on a new token', async () => {
  const host = installHost(['velmora://invite/START1']);
  signIn('t1');
  stop = keepInviteLinksOpen();
  await expect.poll(joinedCodes).toEqual(['START1']);
  expect(useClientStore.getState()).toMatchObject({ activeServerId: 's5', activeZone: 'server' });

  signIn('t2');
  await expect.poll(() => host.listeners.filter((entry) => entry.removed)).toHaveLength(2);
  host.emit('deep-link', 'velmora://invite/%D0%BA%D0%BE%D0%B4');
  host.emit('velmora://open-url', ['https://elsewhere.test', 'VELMORA://invite/later?x=1']);
  await expect.poll(joinedCodes).toEqual(['START1', 'код', 'later']);
  expect(service.requests.at(-1)?.headers.get('authorization')).toBe('Bearer t2');
});

it('puts a failed join into the error banner and stops listening after sign-out', async () => {
  const host = installHost([]);
  service.answer(() =>
    HttpResponse.json({ error: { message: 'Приглашение недействительно' } }, { status: 404 }),
  );
  signIn('t1');
  stop = keepInviteLinksOpen();
  await expect.poll(() => host.listeners).toHaveLength(2);
  host.emit('deep-link', 'velmora://invite/bad');
  await expect.poll(() => useErrorBanner.getState().text).toBe('Приглашение недействительно');

  useClientStore.setState({ session: null });
  expect(host.listeners.every((entry) => entry.removed)).toBe(true);
});
