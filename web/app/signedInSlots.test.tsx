import { act, render, screen } from '@testing-library/react';
import { expect, it, vi } from 'vitest';
import type { Server, User } from '../core/api/records';
import { useShellStore } from '../core/shell/shellStore';
import { markerSlot, markerSlots } from './shell/testing/markerSlots';
import { ShellScreens } from './shell/ShellScreens';
import { useClientStore } from '../core/store/ClientStore';
import { loadSlotsWithSession, startupSlots } from './signedInSlots';

// Loading modules on a busy machine can take seconds.
vi.setConfig({ testTimeout: 20_000 });

const loads = vi.hoisted(() => ({ count: 0 }));
vi.mock('./slots', async () => {
  loads.count += 1;
  return { shellSlots: markerSlots({ Dialogs: markerSlot('dialogs') }) };
});

const user = { id: 'u1', username: 'ольга', discriminator: '0420', lumeo: false } as User;
const server = { id: 's1', name: 'Сервер' } as Server;
const session = { accessToken: 'a', refreshToken: 'r' };

it('the sign-in screen loads no signed-in screen; a session loads them once, and the main screen draws them', async () => {
  useShellStore.setState({ profileLoading: false });
  const stop = loadSlotsWithSession();
  render(<ShellScreens slots={startupSlots} />);
  expect(screen.getByRole('button', { name: 'Восстановить пароль' })).toBeTruthy();
  await act(() => new Promise((done) => setTimeout(done, 20)));
  expect(loads.count).toBe(0);
  expect(screen.queryByTestId('dialogs')).toBeNull();

  // The profile is still loading: the screens load meanwhile.
  act(() => {
    useShellStore.setState({ profileLoading: true });
    useClientStore.setState({ session });
  });
  expect(screen.getByText('Загружаем ваш Velmora...')).toBeTruthy();
  act(() => {
    useShellStore.setState({ profileLoading: false });
    useClientStore.setState({ user, servers: [server] });
  });
  expect(await screen.findByTestId('chat')).toBeTruthy();
  expect(screen.getByTestId('rail')).toBeTruthy();
  expect(screen.getByTestId('dialogs')).toBeTruthy();
  expect(loads.count).toBe(1);
  stop();
});

it('a load that failed is tried again by the next one that needs the screens', async () => {
  // A fresh copy: the one above has loaded its screens for good.
  vi.resetModules();
  const { loadSignedInSlots } = await import('./signedInSlots');
  vi.spyOn(console, 'error').mockImplementation(() => undefined);
  await loadSignedInSlots(() => Promise.reject(new Error('offline')));
  const retry = vi.fn(() => import('./slots'));
  await loadSignedInSlots(retry);
  await loadSignedInSlots(retry);
  expect(retry).toHaveBeenCalledTimes(1);
});
