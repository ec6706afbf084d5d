import { fireEvent, render, screen } from '@testing-library/react';
import { beforeEach, expect, it } from 'vitest';
import { useShellStore } from '../../core/shell/shellStore';
import { useClientStore } from '../../core/store/ClientStore';
import { channelRecord, resetServerStores, serverRecord, signedInWithServer } from '../testing/fixtures';
import { QuickSwitcher } from './QuickSwitcher';

beforeEach(() => {
  resetServerStores();
  signedInWithServer('u1', serverRecord('s1', { name: 'Клуб' }));
  useClientStore.setState({
    servers: [serverRecord('s1', { name: 'Клуб' }), serverRecord('s2', { name: 'Работа' })],
    channels: [
      channelRecord('c1', 's1', { name: 'общий' }),
      channelRecord('c2', 's1', { name: 'Голосовая', channel_type: 'voice' }),
    ],
    activeChannelId: 'c1',
  });
  useShellStore.setState({ quickSwitcherOpen: true });
});

it('opens a chosen channel, closes and starts empty next time', () => {
  const { rerender } = render(<QuickSwitcher />);
  const search = screen.getByPlaceholderText('Сервер или канал');
  fireEvent.change(search, { target: { value: 'голос' } });
  fireEvent.click(screen.getByRole('button', { name: /Голосовая/ }));
  expect(useClientStore.getState().activeChannelId).toBe('c2');
  expect(useShellStore.getState().quickSwitcherOpen).toBe(false);
  useShellStore.setState({ quickSwitcherOpen: true });
  rerender(<QuickSwitcher />);
  expect(screen.getByPlaceholderText<HTMLInputElement>('Сервер или канал').value).toBe('');
});

it('makes a server active without changing the zone, and says when nothing matches', () => {
  useClientStore.setState({ activeZone: 'home' });
  render(<QuickSwitcher />);
  fireEvent.change(screen.getByPlaceholderText('Сервер или канал'), { target: { value: 'нет такого' } });
  expect(screen.getByText('Ничего не найдено')).toBeTruthy();
  fireEvent.change(screen.getByPlaceholderText('Сервер или канал'), { target: { value: 'работа' } });
  expect(screen.getByRole('button', { name: /Работа/ }).querySelector('.brand-symbol')).not.toBeNull();
  fireEvent.click(screen.getByRole('button', { name: /Работа/ }));
  expect(useClientStore.getState()).toMatchObject({ activeServerId: 's2', activeZone: 'home' });
});
