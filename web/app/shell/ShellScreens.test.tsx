import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { Server, User } from '../../core/api/records';
import { retryProfileLoad, signOut } from '../../core/auth/session';
import { useClientStore } from '../../core/store/ClientStore';
import { ShellScreens } from './ShellScreens';
import { useShellStore } from '../../core/shell/shellStore';
import { markerSlots } from './testing/markerSlots';

vi.mock('../../core/auth/session', async (importOriginal) => ({
  ...(await importOriginal<typeof import('../../core/auth/session')>()),
  retryProfileLoad: vi.fn(async () => undefined),
  signOut: vi.fn(async () => undefined),
}));

const user = { id: 'u1', username: 'ольга', discriminator: '0420', lumeo: false } as User;
const server = { id: 's1', name: 'Сервер' } as Server;

const slots = markerSlots();

const clientStart = useClientStore.getState();
const shellStart = useShellStore.getState();
beforeEach(() => {
  useClientStore.setState(clientStart, true);
  useShellStore.setState(shellStart, true);
});
afterEach(() => {
  useClientStore.setState(clientStart, true);
  useShellStore.setState(shellStart, true);
});

const session = { accessToken: 'a', refreshToken: 'r' };

describe('screen choice', () => {
  it.each([
    ['sign-in', {}, {}],
    ['loading', { session }, { profileLoading: true }],
    ['loading', { session, user }, { profileLoading: true }],
    ['loading', { session }, { profileLoading: false }],
    ['first-run', { session, user }, {}],
    ['home', { session, user, activeZone: 'home' as const }, {}],
    ['rail', { session, user }, { onboardingSkipped: true }],
    ['chat', { session, user, servers: [server] }, {}],
  ])('shows %s', (testId, client, shell) => {
    useClientStore.setState(client);
    useShellStore.setState({ profileLoading: false, ...shell });
    render(<ShellScreens slots={slots} />);
    if (testId === 'loading') expect(screen.getByText('Загружаем ваш Velmora...')).toBeTruthy();
    else expect(screen.getByTestId(testId)).toBeTruthy();
  });

  it('offers retry and sign-out on the loading screen only after a failure', () => {
    useClientStore.setState({ session });
    useShellStore.setState({ profileLoading: true });
    render(<ShellScreens slots={slots} />);
    expect(screen.queryByRole('button', { name: 'Повторить' })).toBeNull();
    act(() => useShellStore.setState({ profileLoading: false, profileLoadError: 'Сервер недоступен' }));
    expect(screen.getByText('Сервер недоступен')).toBeTruthy();
    expect(screen.getByRole('button', { name: 'Повторить' })).toBeTruthy();
    expect(screen.getByRole('button', { name: 'Выйти' })).toBeTruthy();
  });

  it('runs the profile load again from "Повторить" and signs out from "Выйти"', () => {
    useClientStore.setState({ session });
    useShellStore.setState({ profileLoading: false, profileLoadError: 'Сессия истекла — войдите заново' });
    render(<ShellScreens slots={slots} />);
    fireEvent.click(screen.getByRole('button', { name: 'Повторить' }));
    expect(retryProfileLoad).toHaveBeenCalledOnce();
    expect(signOut).not.toHaveBeenCalled();
    fireEvent.click(screen.getByRole('button', { name: 'Выйти' }));
    expect(signOut).toHaveBeenCalledOnce();
  });

  it.each([
    ['server', '86px 288px 6px minmax(360px, 1fr) 6px 320px', true],
    ['home', '86px minmax(0, 1fr)', false],
    ['shop', '86px 288px 6px minmax(360px, 1fr) 6px 320px', false],
  ] as const)('lays out zone %s with columns %s', (zone, columns, members) => {
    useClientStore.setState({ session, user, servers: [server], activeZone: zone });
    useShellStore.setState({ profileLoading: false });
    const { container } = render(<ShellScreens slots={slots} />);
    const shell = container.querySelector<HTMLElement>('.app-shell');
    expect(shell?.style.gridTemplateColumns).toBe(columns);
    expect(screen.queryByTestId('members') !== null).toBe(members);
    expect(screen.queryByTestId('shop') !== null).toBe(zone === 'shop');
  });

  it('leaves the side panels and separators out in focus mode', async () => {
    const { useLayoutSettings } = await import('../../core/shell/panelWidths');
    useLayoutSettings.setState({ focusMode: true });
    useClientStore.setState({ session, user, servers: [server] });
    useShellStore.setState({ profileLoading: false });
    const { container } = render(<ShellScreens slots={slots} />);
    expect(container.querySelector<HTMLElement>('.app-shell')?.style.gridTemplateColumns).toBe(
      '86px minmax(360px, 1fr)',
    );
    expect(screen.queryAllByRole('separator')).toEqual([]);
    expect(screen.getByTestId('chat')).toBeTruthy();
    useLayoutSettings.setState({ focusMode: false });
  });
});

describe('announcements', () => {
  const announcements = [
    { id: 'a1', title: 'Плановые работы', body: 'Ночью', severity: 'warning' },
    { id: 'a2', title: 'Новая функция', body: 'Стикеры', severity: 'info' },
  ];

  function renderMain() {
    useClientStore.setState({ session, user, servers: [server] });
    useShellStore.setState({ profileLoading: false, announcements });
    return render(<ShellScreens slots={slots} />);
  }

  const stripTitles = () =>
    [...document.querySelectorAll('.client-announcement strong')].map((title) => title.textContent);
  const dialogTitle = () => screen.queryByRole('dialog')?.querySelector('h2')?.textContent ?? null;

  it('shows both in the strip and the first as a dialog, then the second once the first is dismissed', () => {
    renderMain();
    expect(stripTitles()).toEqual(['Плановые работы', 'Новая функция']);
    expect(dialogTitle()).toBe('Плановые работы');
    fireEvent.click(screen.getByRole('button', { name: 'Понятно' }));
    expect(stripTitles()).toEqual(['Новая функция']);
    expect(dialogTitle()).toBe('Новая функция');
    expect(JSON.parse(localStorage.getItem('velmora_dismissed_announcements') ?? '[]')).toEqual(['a1']);
  });

  it('never shows a dismissed announcement again', () => {
    localStorage.setItem('velmora_dismissed_announcements', '["a1"]');
    useShellStore.setState({ dismissedAnnouncements: ['a1'] });
    renderMain();
    expect(stripTitles()).toEqual(['Новая функция']);
    fireEvent.click(screen.getByRole('button', { name: 'Скрыть' }));
    expect(stripTitles()).toEqual([]);
    expect(screen.queryByRole('dialog')).toBeNull();
  });

  it.each([
    ['sign-in', {}, {}],
    ['loading', { session }, { profileLoading: true }],
    ['first-run', { session, user }, {}],
  ])('shows the dialog above the %s screen too', (screenName, client, shell) => {
    useClientStore.setState(client);
    useShellStore.setState({ profileLoading: false, announcements, ...shell });
    const { container } = render(<ShellScreens slots={slots} />);
    expect(container.querySelector('.app-root')?.getAttribute('data-screen')).toBe(screenName);
    expect(dialogTitle()).toBe('Плановые работы');
  });

  it('holds the dialog back while the what is new dialog is open', () => {
    useShellStore.setState({ whatsNewOpen: true });
    renderMain();
    expect(screen.queryByRole('dialog')).toBeNull();
    act(() => useShellStore.setState({ whatsNewOpen: false }));
    expect(dialogTitle()).toBe('Плановые работы');
  });

  it('dismisses from the backdrop but not from a click inside the dialog', () => {
    renderMain();
    fireEvent.mouseDown(screen.getByRole('dialog'));
    expect(dialogTitle()).toBe('Плановые работы');
    fireEvent.mouseDown(document.querySelector('.gallery-backdrop')!);
    expect(dialogTitle()).toBe('Новая функция');
  });
});
