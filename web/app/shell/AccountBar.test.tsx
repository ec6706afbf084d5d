import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { User } from '../../core/api/records';
import { useOwnPresenceStore } from '../../core/presence/presenceStore';
import type { PresenceStatus } from '../../core/settings';
import { useClientStore } from '../../core/store/ClientStore';
import { AccountBar } from './AccountBar';
import { useShellStore } from '../../core/shell/shellStore';

const user = { id: 'u1', username: 'ольга', discriminator: '0420', lumeo: true } as User;
const clientStart = useClientStore.getState();
const shellStart = useShellStore.getState();
const ownPresenceStart = useOwnPresenceStore.getState();
afterEach(() => {
  useClientStore.setState(clientStart, true);
  useShellStore.setState(shellStart, true);
  useOwnPresenceStore.setState(ownPresenceStart, true);
});

const openMenu = () => fireEvent.click(screen.getByRole('button', { name: /ольга/ }));
const menu = () => screen.queryByRole('dialog', { name: 'Меню аккаунта' });

describe('account bar', () => {
  it.each([
    ['dnd', false, {}, '#0420 · Не беспокоить', 'dnd'],
    ['dnd', true, {}, '#0420 · Не беспокоить', 'dnd'],
    ['online', false, {}, '#0420 · В сети', 'online'],
    ['online', true, {}, '#0420 · Отошёл', 'idle'],
    ['idle', false, {}, '#0420 · Отошёл', 'idle'],
    ['offline', true, {}, '#0420 · Невидимый', 'offline'],
    ['dnd', false, { cameraOn: true }, ' Камера включена', 'dnd'],
    ['dnd', false, { sharingScreen: true, cameraOn: true }, ' Показ экрана', 'dnd'],
  ] as const)('chosen %s with auto-idle %s and %o reads %s, dot %s', (chosen, autoIdle, props, line, dot) => {
    useClientStore.setState({ user, presenceStatus: chosen as PresenceStatus });
    useOwnPresenceStore.setState({ autoIdle });
    render(<AccountBar {...props} />);
    expect(document.querySelector('.account-sub-status')?.textContent).toBe(line);
    expect(document.querySelector('.account-status-dot')?.className).toBe(
      `account-status-dot status-dot is-${dot}`,
    );
  });

  it('lists the menu items in order with the version line, and an item closes the menu as it runs', () => {
    useClientStore.setState({ user });
    const onSignOut = vi.fn();
    render(<AccountBar onSignOut={onSignOut} />);
    openMenu();
    const items = [...menu()!.querySelectorAll('.account-menu-item')].map((item) => item.textContent);
    expect(items).toEqual([
      'Редактировать профиль',
      'Магазин',
      'Lumeo-подписка',
      'Профиль',
      'Что нового',
      'Выйти',
    ]);
    expect(menu()!.querySelector('.account-version')?.textContent).toBe('Velmora —');
    act(() => useShellStore.setState({ appVersion: '0.2.56' }));
    expect(menu()!.querySelector('.account-version')?.textContent).toBe('Velmora 0.2.56');
    fireEvent.click(screen.getByRole('button', { name: 'Выйти' }));
    expect(onSignOut).toHaveBeenCalledOnce();
    expect(menu()).toBeNull();
  });

  it('opens the shop zone, and a status choice closes the menu', () => {
    useClientStore.setState({ user });
    render(<AccountBar />);
    openMenu();
    fireEvent.click(screen.getByRole('button', { name: 'Магазин' }));
    expect(useClientStore.getState().activeZone).toBe('shop');
    openMenu();
    fireEvent.click(screen.getByRole('button', { name: 'Невидимый' }));
    expect(useClientStore.getState().presenceStatus).toBe('offline');
    expect(menu()).toBeNull();
  });

  it('closes the menu on a press outside it', () => {
    useClientStore.setState({ user });
    render(<AccountBar />);
    openMenu();
    fireEvent.mouseDown(document.body);
    expect(menu()).toBeNull();
  });

  const framed = {
    ...user,
    avatar_url: 'https://cdn.test/a.png',
    avatar_frame_url: 'https://cdn.test/f.png',
  };

  it.each([
    [null, null, '?', false],
    [{ ...user, lumeo: false }, null, 'О', false],
    [framed, 'https://cdn.test/a.png', '', true],
  ] as const)('draws the avatar for %o', (shown, image, initial, hasFrame) => {
    useClientStore.setState({ user: shown as User | null });
    render(<AccountBar />);
    const avatar = document.querySelector('.avatar.account-avatar-button') as HTMLElement;
    expect(avatar.getAttribute('title')).toBe('Сменить статус');
    expect(avatar.querySelector('img:not(.avatar-frame)')?.getAttribute('src') ?? null).toBe(image);
    expect(avatar.textContent).toBe(initial);
    expect(avatar.querySelector('.avatar-frame') !== null).toBe(hasFrame);
    const badge = document.querySelector('.lumeo-badge[aria-label="Lumeo-подписка"]');
    expect(badge !== null).toBe(shown?.lumeo === true);
  });

  it('shows the detected game as "Играет " and the name, with its cover only when known', () => {
    useClientStore.setState({ user });
    useOwnPresenceStore.setState({ detectedGame: { name: 'Dota 2', coverUrl: 'https://cdn.test/d.jpg' } });
    render(<AccountBar />);
    expect(document.querySelector('.account-game-text')?.textContent).toBe('Играет Dota 2');
    expect(document.querySelector('.account-game img')?.getAttribute('src')).toBe('https://cdn.test/d.jpg');
    act(() => useOwnPresenceStore.setState({ detectedGame: { name: 'Rust', coverUrl: null } }));
    expect(document.querySelector('.account-game-text')?.textContent).toBe('Играет Rust');
    expect(document.querySelector('.account-game img')).toBeNull();
    act(() => useOwnPresenceStore.setState({ detectedGame: null }));
    expect(document.querySelector('.account-game')).toBeNull();
  });

  it.each([
    ['Настройки', false],
    ['Редактировать профиль', true],
  ])('"%s" opens the settings zone', (label, fromMenu) => {
    useClientStore.setState({ user });
    render(<AccountBar />);
    if (fromMenu) openMenu();
    fireEvent.click(screen.getByRole('button', { name: label }));
    expect(useClientStore.getState().activeZone).toBe('settings');
    expect(menu()).toBeNull();
  });

  it('closes the menu on Escape and on a second click of the identity block', () => {
    useClientStore.setState({ user });
    render(<AccountBar />);
    openMenu();
    fireEvent.keyDown(document, { key: 'Escape' });
    expect(menu()).toBeNull();
    openMenu();
    openMenu();
    expect(menu()).toBeNull();
  });
});
