import { act, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { http, HttpResponse } from 'msw';
import { setupServer } from 'msw/node';
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { recordedRoute, type RecordedCall } from '../api/testing/recordedCalls';
import type { AuthSession } from '../api/records';
import { useErrorBanner } from '../notices/errorBanner';
import { useClientStore } from '../store/ClientStore';
import { PasswordForm } from './PasswordForm';
import { SessionDrawer } from './SessionDrawer';
import { emptySecurityState, useSecurityStore } from './securityStore';

const API = 'http://service.test/api/v1';
const service = setupServer();
let calls: RecordedCall[] = [];

beforeAll(() => service.listen({ onUnhandledRequest: 'error' }));
beforeEach(() => {
  calls = [];
  useErrorBanner.setState({ text: null });
  useSecurityStore.setState(emptySecurityState);
  useClientStore.setState({ session: { accessToken: 'access-1', refreshToken: 'refresh-1' } });
});
afterEach(() => service.resetHandlers());
afterAll(() => service.close());

function on(method: 'get' | 'patch' | 'delete', path: string, reply: () => Response) {
  service.use(recordedRoute(calls, method, API, path, reply));
}

const localIso = (month: number, day: number, hour: number, minute: number) =>
  new Date(2026, month - 1, day, hour, minute).toISOString();

const devices: AuthSession[] = [
  {
    id: 'd1',
    created_at: localIso(12, 14, 9, 5),
    expires_at: localIso(1, 13, 9, 5),
    rotated_at: localIso(12, 15, 18, 40),
  },
  { id: 'd2', created_at: localIso(12, 1, 23, 59), expires_at: localIso(12, 31, 23, 59), rotated_at: null },
];

const rows = () => Array.from(document.querySelectorAll('.session-row'), (row) => row.textContent);
const listText = () => document.querySelector('.session-list')?.textContent;

describe('changing the password', () => {
  const current = () => screen.getByLabelText('Текущий пароль');
  const next = () => screen.getByLabelText('Новый пароль');
  const button = () => document.querySelector('.password-form button') as HTMLButtonElement;

  it.each([
    { currentValue: '', nextValue: 'long-enough', enabled: false },
    { currentValue: 'old', nextValue: '1234567', enabled: false },
    { currentValue: 'old', nextValue: '12345678', enabled: true },
  ])(
    'is enabled=$enabled with current "$currentValue" and new "$nextValue"',
    ({ currentValue, nextValue, enabled }) => {
      render(<PasswordForm />);
      fireEvent.change(current(), { target: { value: currentValue } });
      fireEvent.change(next(), { target: { value: nextValue } });
      expect(button()).toHaveProperty('disabled', !enabled);
    },
  );

  it('saves, confirms and empties both fields, leaving the session alone', async () => {
    let finish: () => void = () => undefined;
    const answered = new Promise<void>((done) => (finish = done));
    on('patch', '/auth/password', () => new HttpResponse(null, { status: 204 }));
    // Holds the request open; answering nothing then hands it on to the recording handler above.
    service.use(http.patch(`${API}/auth/password`, () => answered.then(() => undefined), { once: true }));
    render(<PasswordForm />);
    fireEvent.change(current(), { target: { value: 'old-password' } });
    fireEvent.change(next(), { target: { value: 'new-password' } });
    fireEvent.click(button());

    await waitFor(() => expect(button().textContent).toBe('Сохранение...'));
    expect(button()).toHaveProperty('disabled', true);
    finish();
    await screen.findByText('Пароль изменён');

    expect(document.querySelector('.notice.is-success')).not.toBeNull();
    expect(calls).toEqual([
      {
        method: 'PATCH',
        path: '/auth/password',
        auth: 'Bearer access-1',
        body: { current_password: 'old-password', new_password: 'new-password' },
      },
    ]);
    expect(current()).toHaveProperty('value', '');
    expect(next()).toHaveProperty('value', '');
    expect(useClientStore.getState().session).toEqual({ accessToken: 'access-1', refreshToken: 'refresh-1' });
  });

  it('shows the refusal in the form and keeps what was typed', async () => {
    on('patch', '/auth/password', () =>
      HttpResponse.json({ error: { message: 'Неверный текущий пароль' } }, { status: 400 }),
    );
    render(<PasswordForm />);
    fireEvent.change(current(), { target: { value: 'wrong' } });
    fireEvent.change(next(), { target: { value: 'new-password' } });
    fireEvent.click(button());
    await screen.findByText('Неверный текущий пароль');
    expect(document.querySelector('.notice.is-error')?.textContent).toBe('Неверный текущий пароль');
    expect(current()).toHaveProperty('value', 'wrong');
    expect(useErrorBanner.getState().text).toBeNull();
  });
});

describe('signed-in devices', () => {
  const press = (name: string) => fireEvent.click(screen.getAllByLabelText(name)[0] as Element);

  it('stays empty until "Обновить", then lists each device with its times', async () => {
    on('get', '/auth/sessions', () => HttpResponse.json(devices));
    render(<SessionDrawer />);
    expect(listText()).toBe('Активных сессий нет');
    expect(calls).toEqual([]);

    press('Обновить');
    await waitFor(() => expect(rows()).toHaveLength(2));
    expect(rows()).toEqual([
      '14.12, 09:05истекает 13.01, 09:05обновлена 15.12, 18:40',
      '01.12, 23:59истекает 31.12, 23:59',
    ]);
    expect(calls[0]?.auth).toBe('Bearer access-1');
  });

  it('shows "Загрузка..." and disables "Обновить" while loading', async () => {
    let finish: () => void = () => undefined;
    const answered = new Promise<void>((done) => (finish = done));
    service.use(http.get(`${API}/auth/sessions`, () => answered.then(() => HttpResponse.json(devices))));
    render(<SessionDrawer />);
    press('Обновить');
    await waitFor(() => expect(listText()).toBe('Загрузка...'));
    expect(screen.getByLabelText('Обновить')).toHaveProperty('disabled', true);
    finish();
    await waitFor(() => expect(rows()).toHaveLength(2));
    expect(screen.getByLabelText('Обновить')).toHaveProperty('disabled', false);
  });

  it('drops a list that arrives after its user signed out', async () => {
    let finish: () => void = () => undefined;
    const answered = new Promise<void>((done) => (finish = done));
    service.use(http.get(`${API}/auth/sessions`, () => answered.then(() => HttpResponse.json(devices))));
    render(<SessionDrawer />);
    press('Обновить');
    await waitFor(() => expect(listText()).toBe('Загрузка...'));
    act(() => useClientStore.setState({ session: null }));
    finish();
    await waitFor(() => expect(useSecurityStore.getState().loading).toBe(false));
    expect(useSecurityStore.getState().sessions).toEqual([]);
    expect(listText()).toBe('Активных сессий нет');
  });

  it('puts a failed load into the error banner and keeps the list', async () => {
    useSecurityStore.setState({ sessions: devices });
    on('get', '/auth/sessions', () =>
      HttpResponse.json({ error: { message: 'Слишком много запросов' } }, { status: 429 }),
    );
    render(<SessionDrawer />);
    press('Обновить');
    await waitFor(() => expect(useErrorBanner.getState().text).toBe('Слишком много запросов'));
    expect(useSecurityStore.getState()).toEqual({ sessions: devices, loading: false });
  });

  it('ends one device and removes its row', async () => {
    useSecurityStore.setState({ sessions: devices });
    on('delete', '/auth/sessions/d1', () => new HttpResponse(null, { status: 204 }));
    render(<SessionDrawer />);
    press('Завершить сессию');
    await waitFor(() => expect(rows()).toHaveLength(1));
    expect(rows()[0]).toContain('01.12, 23:59');
    expect(calls.map(({ method, path }) => `${method} ${path}`)).toEqual(['DELETE /auth/sessions/d1']);
  });

  it('ends the other devices with the current refresh token, then loads the list again', async () => {
    on('delete', '/auth/sessions', () => new HttpResponse(null, { status: 204 }));
    on('get', '/auth/sessions', () => HttpResponse.json([devices[0]]));
    render(<SessionDrawer />);
    press('Завершить остальные сессии');
    await waitFor(() => expect(rows()).toHaveLength(1));
    expect(calls.map(({ method, body }) => [method, body])).toEqual([
      ['DELETE', { refresh_token: 'refresh-1' }],
      ['GET', null],
    ]);
  });

  it.each([
    { action: 'Завершить сессию', path: '/auth/sessions/d1' },
    { action: 'Завершить остальные сессии', path: '/auth/sessions' },
  ])('changes and shows nothing when "$action" fails', async ({ action, path }) => {
    useSecurityStore.setState({ sessions: devices });
    on('delete', path, () => HttpResponse.json({ error: { message: 'Нет доступа' } }, { status: 500 }));
    render(<SessionDrawer />);
    press(action);
    await waitFor(() => expect(calls).toHaveLength(1));
    await new Promise((done) => setTimeout(done, 10));
    expect(rows()).toHaveLength(2);
    expect(useErrorBanner.getState().text).toBeNull();
  });
});
