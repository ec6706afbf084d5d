import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import * as api from '../../core/api/ApiClient';
import type { User } from '../../core/api/records';
import { useFriendRequestsStore } from '../../core/realtime/stores/friendRequests';
import { useOpenProfileStore } from '../../core/userProfile/userProfileStore';
import { usePresenceStore } from '../../core/presence/userPresenceStore';
import { useErrorBanner } from '../../core/notices/errorBanner';
import { settings } from '../../core/settings';
import { useClientStore } from '../../core/store/ClientStore';
import { userRecord } from '../../servers/testing/fixtures';
import { useConversationsStore } from '../conversations/conversationsStore';
import { useFriendsStore } from '../homeBase/friendsStore';
import { dmRecord, friendRecord, requestRecord, signedInAtHome } from '../home/testing';
import { openProfile } from '../../core/userProfile/openProfile';
import { ProfileDialog } from './ProfileDialog';
import { fillProfileSections } from './profileSections';
import { serverCountText } from './serverCount';
import { setUserNote, userNote } from './userNotes';

vi.mock('../../core/api/ApiClient', () => ({
  userProfile: vi.fn(),
  addFriendById: vi.fn(),
  openDm: vi.fn(),
  listDmMessages: vi.fn(() => Promise.resolve([])),
}));

const boris: User = {
  ...userRecord('boris'),
  discriminator: '0042',
  bio: 'Играю на гитаре',
  created_at: '2025-03-05T12:00:00Z',
  server_count: 22,
  verified: true,
  lumeo: true,
};

function showProfile(user: User): void {
  act(() => useOpenProfileStore.getState().setProfile(user));
}

beforeEach(() => {
  vi.clearAllMocks();
  signedInAtHome();
  render(<ProfileDialog />);
});

afterEach(() => {
  vi.useRealTimers();
});

it.each([
  [1, '1 сервер'],
  [2, '2 сервера'],
  [5, '5 серверов'],
  [11, '11 серверов'],
  [21, '21 сервер'],
  [22, '22 сервера'],
  [25, '25 серверов'],
])('counts %i servers as %s', (count, text) => {
  expect(serverCountText(count)).toBe(text);
});

describe('notes', () => {
  it('stores a note per user and removes the entry when the text is blank', () => {
    setUserNote('boris', 'басист');
    setUserNote('vera', 'соседка');
    setUserNote('boris', '   ');
    expect(settings.userNotes.read()).toEqual({ vera: 'соседка' });
    expect(userNote('boris')).toBe('');
  });
});

describe('another user', () => {
  it('shows the card with badges, presence, the account age, the server count and the stored note', () => {
    usePresenceStore.setState({ presence: { boris: 'dnd' } });
    setUserNote('boris', 'басист');
    showProfile(boris);
    const dialog = screen.getByRole('dialog', { name: 'Профиль boris' });
    expect(dialog.querySelector('.status-dot')?.className).toContain('is-dnd');
    expect(screen.getByRole('group', { name: 'Значки профиля' }).children).toHaveLength(2);
    expect(screen.getByText('Играю на гитаре')).toBeTruthy();
    expect(screen.getByText('С нами с 05 марта 2025 г.')).toBeTruthy();
    expect(screen.getByText('22 сервера')).toBeTruthy();
    const note = screen.getByLabelText('Заметка (видите только вы)') as HTMLTextAreaElement;
    expect(note.value).toBe('басист');
    fireEvent.change(note, { target: { value: '' } });
    expect(settings.userNotes.read()).toEqual({});
  });

  it('sends a friend request from the card and says so for four seconds', async () => {
    vi.useFakeTimers();
    vi.mocked(api.addFriendById).mockResolvedValue(requestRecord('r1', 'anna', 'boris'));
    showProfile(boris);
    await act(async () => fireEvent.click(screen.getByRole('button', { name: 'Добавить в друзья' })));
    expect(api.addFriendById).toHaveBeenCalledWith('t1', 'boris');
    expect(useFriendRequestsStore.getState().requests.map((request) => request.id)).toEqual(['r1']);
    expect(screen.getByText('Заявка в друзья отправлена')).toBeTruthy();
    act(() => vi.advanceTimersByTime(4000));
    expect(screen.queryByText('Заявка в друзья отправлена')).toBeNull();
  });

  it('opens the conversation with a friend in the home zone and closes itself', async () => {
    useClientStore.setState({ activeZone: 'server' });
    useFriendsStore.setState({ friends: [friendRecord('boris')] });
    vi.mocked(api.openDm).mockResolvedValue(dmRecord('d1'));
    showProfile(boris);
    expect(screen.getByText('В друзьях')).toBeTruthy();
    await act(async () => fireEvent.click(screen.getByRole('button', { name: 'Написать сообщение' })));
    expect(useConversationsStore.getState().open?.id).toBe('d1');
    expect(useClientStore.getState().activeZone).toBe('home');
    expect(screen.queryByRole('dialog')).toBeNull();
  });

  it('stays open with the refusal when writing is not allowed', async () => {
    vi.mocked(api.openDm).mockRejectedValue(new Error('Написать можно только другу'));
    showProfile(boris);
    await act(async () => fireEvent.click(screen.getByRole('button', { name: 'Написать сообщение' })));
    expect(screen.getByText('Написать можно только другу — сначала добавьте в друзья')).toBeTruthy();
  });
});

describe('own profile and sections', () => {
  it('offers no friend, message or note controls on the own profile and shows the chosen status', () => {
    useClientStore.setState({ presenceStatus: 'idle' });
    showProfile({ ...userRecord('anna'), server_count: 1 });
    expect(screen.queryByRole('button', { name: 'Написать сообщение' })).toBeNull();
    expect(screen.queryByLabelText('Заметка (видите только вы)')).toBeNull();
    expect(screen.queryByRole('group', { name: 'Значки профиля' })).toBeNull();
    expect(document.querySelector('.profile-card .status-dot')?.className).toContain('is-idle');
  });

  it('draws the filled role and moderation sections in the server zone only', () => {
    const restore = fillProfileSections({
      Roles: ({ user }) => <p>роли {user.username}</p>,
      Moderation: () => <p>модерация</p>,
    });
    showProfile(boris);
    expect(screen.queryByText('роли boris')).toBeNull();
    act(() => useClientStore.setState({ activeZone: 'server' }));
    expect(screen.getByText('роли boris')).toBeTruthy();
    expect(screen.getByText('модерация')).toBeTruthy();
    restore();
  });

  it('closes from "Закрыть"', () => {
    showProfile(boris);
    fireEvent.click(screen.getByRole('button', { name: 'Закрыть' }));
    expect(useOpenProfileStore.getState().profile).toBeNull();
  });
});

describe('openProfile', () => {
  it('shows only the last of two quick clicks, and a failure in the error banner', async () => {
    let first!: (user: User) => void;
    vi.mocked(api.userProfile)
      .mockReturnValueOnce(new Promise((resolve) => (first = resolve)))
      .mockResolvedValueOnce(boris)
      .mockRejectedValueOnce({});
    const slow = openProfile('vera');
    await act(() => openProfile('boris'));
    first(userRecord('vera'));
    await act(() => slow);
    expect(useOpenProfileStore.getState().profile?.id).toBe('boris');

    await act(() => openProfile('gleb'));
    expect(useErrorBanner.getState().text).toBe('Не удалось открыть профиль');
  });
});
