import { act, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import * as api from '../../core/api/ApiClient';
import { useFriendRequestsStore } from '../../core/realtime/stores/friendRequests';
import { usePresenceStore } from '../../core/presence/userPresenceStore';
import { friendRecord, requestRecord, signedInAtHome } from '../home/testing';
import { useFriendsStore } from '../homeBase/friendsStore';
import { FriendsView } from './FriendsView';

vi.mock('../../core/api/ApiClient', () => ({
  addFriendByUsername: vi.fn(),
  createFriendRequest: vi.fn(),
  unblockUser: vi.fn(),
}));

beforeEach(() => {
  vi.clearAllMocks();
  signedInAtHome();
});

const openTab = (name: string) =>
  fireEvent.click(screen.getByRole('button', { name: new RegExp(`^${name}`) }));

describe('tabs', () => {
  it('shows online friends first, then all, with presence texts and empty texts', () => {
    render(<FriendsView />);
    expect(screen.getByText('В сети — 0')).toBeTruthy();
    expect(screen.getByText('Сейчас никого нет в сети.')).toBeTruthy();

    act(() => {
      useFriendsStore.setState({
        friends: [friendRecord('boris'), friendRecord('vera'), friendRecord('gleb')],
      });
      usePresenceStore.setState({ presence: { boris: 'idle', vera: 'offline', gleb: 'dnd' } });
    });
    expect(screen.getByText('В сети — 2')).toBeTruthy();
    openTab('Все');
    expect(screen.getByText('Все друзья — 3')).toBeTruthy();
    const statuses = Array.from(document.querySelectorAll('.friend-status')).map((line) => line.textContent);
    expect(statuses).toEqual(['Отошёл', 'Не в сети', 'Не беспокоить']);
  });

  it('splits requests into incoming and sent, and counts them on the tab', () => {
    useFriendRequestsStore
      .getState()
      .setRequests([
        requestRecord('r1', 'boris', 'anna'),
        requestRecord('r2', 'anna', 'vera'),
        requestRecord('r3', 'gleb', 'anna'),
      ]);
    render(<FriendsView />);
    const pendingTab = screen.getByRole('button', { name: /^Ожидание/ });
    expect(within(pendingTab).getByText('3')).toBeTruthy();
    openTab('Ожидание');
    expect(screen.getByText('Входящие — 2')).toBeTruthy();
    expect(screen.getByText('Отправленные — 1')).toBeTruthy();
    expect(screen.getAllByText('Хочет добавить вас в друзья')).toHaveLength(2);
    expect(screen.getByRole('button', { name: 'Отменить заявку' })).toBeTruthy();
  });

  it.each([
    ['Ожидание', 'Заявок нет.'],
    ['Заблокированные', 'Список заблокированных пуст.'],
    ['Все', 'У вас пока нет друзей. Добавьте кого-нибудь!'],
  ])('%s says %s when empty', (tab, text) => {
    render(<FriendsView />);
    openTab(tab);
    expect(screen.getByText(text)).toBeTruthy();
  });
});

describe('adding a friend', () => {
  it('reports success under the form, empties the field, and typing clears the notice', async () => {
    vi.mocked(api.addFriendByUsername).mockResolvedValue(requestRecord('r1', 'anna', 'boris'));
    render(<FriendsView />);
    openTab('Добавить в друзья');
    const field = screen.getByPlaceholderText('имя#0000 или email') as HTMLInputElement;
    const send = screen.getByRole('button', { name: 'Отправить заявку' }) as HTMLButtonElement;
    expect(send.disabled).toBe(true);
    fireEvent.change(field, { target: { value: ' boris#0042 ' } });
    fireEvent.click(send);
    expect(await screen.findByText('Заявка отправлена: boris#0042')).toBeTruthy();
    expect(field.value).toBe('');
    fireEvent.change(field, { target: { value: 'v' } });
    expect(screen.queryByText(/Заявка отправлена/)).toBeNull();
  });

  it('shows the service error, or the fallback, as an error notice', async () => {
    vi.mocked(api.createFriendRequest)
      .mockRejectedValueOnce(new Error('Пользователь не найден'))
      .mockRejectedValueOnce({});
    render(<FriendsView />);
    openTab('Добавить в друзья');
    const field = screen.getByPlaceholderText('имя#0000 или email');
    fireEvent.change(field, { target: { value: 'nobody@example.ru' } });
    fireEvent.click(screen.getByRole('button', { name: 'Отправить заявку' }));
    expect((await screen.findByRole('alert')).textContent).toBe('Пользователь не найден');
    fireEvent.click(screen.getByRole('button', { name: 'Отправить заявку' }));
    await waitFor(() => expect(screen.getByRole('alert').textContent).toBe('Не удалось отправить заявку'));
  });
});
