import { render, screen, waitFor } from '@testing-library/react';
import { createElement } from 'react';
import { http, HttpResponse } from 'msw';
import { setupServer } from 'msw/node';
import { afterAll, afterEach, beforeAll, beforeEach, expect, it } from 'vitest';
import { startLoadSchedule } from '../../core/loads/loadSchedule';
import { ShellScreens } from './ShellScreens';
import { useShellStore } from '../../core/shell/shellStore';
import { markerSlots } from './testing/markerSlots';
import { useClientStore } from '../../core/store/ClientStore';
import { startSessionKeeping } from '../../core/auth/session';
import { useErrorBanner } from '../../core/notices/errorBanner';

const API = 'http://service.test/api/v1';
const service = setupServer();
let stops: (() => void)[] = [];

beforeAll(() => service.listen({ onUnhandledRequest: 'error' }));
beforeEach(() => {
  useClientStore.setState({ session: { accessToken: 'access-0', refreshToken: 'refresh-0' }, user: null });
  useShellStore.setState({ profileLoading: true, profileLoadError: null });
});
afterEach(() => {
  stops.forEach((stop) => stop());
  stops = [];
  service.resetHandlers();
});
afterAll(() => service.close());

it('refreshes once at start-up and shows the profile loaded with the new token', async () => {
  const refreshes: unknown[] = [];
  const meTokens: (string | null)[] = [];
  service.use(
    http.post(`${API}/auth/refresh`, async ({ request }) => {
      refreshes.push(await request.json());
      return HttpResponse.json({ access_token: 'access-1', refresh_token: 'refresh-1' });
    }),
    http.get(`${API}/users/@me`, ({ request }) => {
      meTokens.push(request.headers.get('Authorization'));
      const username = request.headers.get('Authorization') === 'Bearer access-1' ? 'fresh' : 'stale';
      return HttpResponse.json({
        id: 'u1',
        username,
        discriminator: '1',
        bio: null,
        verified: false,
        lumeo: false,
      });
    }),
    http.get(`${API}/servers`, () => HttpResponse.json([])),
    http.get(`${API}/users/@me/mentions`, () => HttpResponse.json([])),
  );

  // The order the application root uses: the profile load is registered before the schedule fires.
  stops = [startSessionKeeping(), startLoadSchedule(useClientStore)];

  await waitFor(() => expect(meTokens).toContain('Bearer access-1'));
  await waitFor(() => expect(useShellStore.getState().profileLoading).toBe(false));
  expect(refreshes).toEqual([{ refresh_token: 'refresh-0' }]);
  expect(useClientStore.getState().session?.accessToken).toBe('access-1');
  expect(useShellStore.getState().profileLoadError).toBeNull();
  expect(useClientStore.getState().user?.id).toBe('u1');
});

it.each([
  {
    case: 'a 403 without a message',
    answer: () => new HttpResponse('denied', { status: 403 }),
    screenName: 'sign-in',
    text: null,
  },
  {
    case: 'an expired session',
    answer: () => new HttpResponse(null, { status: 401 }),
    screenName: 'loading',
    text: 'Сессия истекла — войдите заново',
  },
])('after $case at start-up the shell shows the $screenName screen', async ({ answer, screenName, text }) => {
  // The refresh cannot run just now; one the service refuses ends the session (below).
  service.use(
    http.post(`${API}/auth/refresh`, () =>
      HttpResponse.json({ error: { message: 'Сервис перегружен' } }, { status: 503 }),
    ),
    http.get(`${API}/users/@me`, answer),
    http.get(`${API}/servers`, answer),
    http.get(`${API}/users/@me/mentions`, answer),
  );
  const { container } = render(createElement(ShellScreens, { slots: markerSlots() }));
  stops = [startSessionKeeping(), startLoadSchedule(useClientStore)];

  const shownScreen = () => container.querySelector('.app-root')?.getAttribute('data-screen');
  await waitFor(() => expect(useShellStore.getState().profileLoading).toBe(false));
  await waitFor(() => expect(shownScreen()).toBe(screenName));
  expect(useShellStore.getState().profileLoadError).toBe(text);
  if (text === null) {
    expect(useClientStore.getState().session).toBeNull();
    expect(screen.getByTestId('sign-in')).toBeTruthy();
  } else {
    expect(screen.getByText(text)).toBeTruthy();
    expect(screen.getByRole('button', { name: 'Повторить' })).toBeTruthy();
    expect(screen.getByRole('button', { name: 'Выйти' })).toBeTruthy();
  }
});

it('after a refresh the service refuses at start-up the shell shows the sign-in screen with the notice', async () => {
  service.use(
    http.post(`${API}/auth/refresh`, () =>
      HttpResponse.json({ error: { message: 'Unauthorized' } }, { status: 401 }),
    ),
    http.get(`${API}/users/@me`, () => new HttpResponse(null, { status: 401 })),
    http.get(`${API}/servers`, () => new HttpResponse(null, { status: 401 })),
    http.get(`${API}/users/@me/mentions`, () => new HttpResponse(null, { status: 401 })),
  );
  const { container } = render(createElement(ShellScreens, { slots: markerSlots() }));
  stops = [startSessionKeeping(), startLoadSchedule(useClientStore)];

  await waitFor(() =>
    expect(container.querySelector('.app-root')?.getAttribute('data-screen')).toBe('sign-in'),
  );
  expect(useClientStore.getState().session).toBeNull();
  expect(useErrorBanner.getState().text).toBe('Сессия истекла — войдите заново');
});
