import { fireEvent, render, screen } from '@testing-library/react';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import * as api from '../../core/api/ApiClient';
import { dmMessage, dmRecord, friendRecord, signedInAtHome } from '../home/testing';
import { useFriendsStore } from '../homeBase/friendsStore';
import { HomeZone } from '../home/HomeZone';
import { GroupDmDialog } from './GroupDmDialog';
import { useConversationsStore } from './conversationsStore';

vi.mock('../../core/api/ApiClient', () => ({
  listDmMessages: vi.fn(() => Promise.resolve([])),
  sendDmMessage: vi.fn(),
  createGroupDm: vi.fn(),
}));

beforeEach(() => {
  vi.clearAllMocks();
  signedInAtHome();
});

const texts = () => Array.from(document.querySelectorAll('.dmv-text')).map((text) => text.textContent);

describe('conversation view', () => {
  beforeEach(() => {
    useConversationsStore.setState({
      conversations: [dmRecord('d1')],
      open: dmRecord('d1'),
      messages: [
        dmMessage('m1', { content: 'первая\nвторая строка' }),
        dmMessage('m2', { author_id: 'anna', content: 'ссылка https://example.ru' }),
      ],
    });
  });

  it('introduces the conversation and shows plain text with its line breaks', () => {
    render(<HomeZone />);
    expect(screen.getByRole('region', { name: 'Диалог: boris#0001' })).toBeTruthy();
    expect(screen.getByText('Это начало истории ваших сообщений с boris.')).toBeTruthy();
    expect(texts()).toEqual(['первая\nвторая строка', 'ссылка https://example.ru']);
    expect(screen.getByPlaceholderText('Написать boris')).toBeTruthy();
  });

  it('filters by the search query, says when nothing matches, and closing the search shows everything', () => {
    render(<HomeZone />);
    fireEvent.click(screen.getByRole('button', { name: 'Поиск по диалогу' }));
    const field = screen.getByPlaceholderText('Поиск');
    fireEvent.change(field, { target: { value: 'has:link' } });
    expect(texts()).toEqual(['ссылка https://example.ru']);
    expect(screen.queryByText(/Это начало/)).toBeNull();
    fireEvent.change(field, { target: { value: 'has:image' } });
    expect(screen.getByText('Ничего не найдено')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Закрыть поиск' }));
    expect(texts()).toHaveLength(2);
    expect(screen.queryByPlaceholderText('Поиск')).toBeNull();
  });

  it('the friends entry closes the conversation', () => {
    render(<HomeZone />);
    fireEvent.click(screen.getByRole('button', { name: /Друзья/ }));
    expect(screen.getByRole('region', { name: 'Друзья' })).toBeTruthy();
    expect(useConversationsStore.getState().open).toBeNull();
  });
});

describe('side bar', () => {
  it('says when there are no conversations and offers groups only with friends', () => {
    render(<HomeZone />);
    expect(screen.getByText('Пока нет диалогов')).toBeTruthy();
    const create = screen.getByRole('button', { name: 'Создать групповой чат' }) as HTMLButtonElement;
    expect(create.disabled).toBe(true);
  });
});

describe('group dialog', () => {
  beforeEach(() => {
    useFriendsStore.setState({ friends: [friendRecord('boris'), friendRecord('vera')] });
    useConversationsStore.setState({ groupDialogOpen: true });
  });

  const fill = (name: string, friends: string) => {
    fireEvent.change(screen.getByLabelText('Название группового DM'), { target: { value: name } });
    fireEvent.change(screen.getByLabelText('Друзья'), { target: { value: friends } });
    fireEvent.click(screen.getByRole('button', { name: 'Создать' }));
  };

  it('refuses a list that names no friend without calling the service', () => {
    render(<GroupDmDialog />);
    fill('Компания', 'гриша, дима');
    expect(screen.getByRole('alert').textContent).toBe('Не найдены друзья для группового DM');
    expect(api.createGroupDm).not.toHaveBeenCalled();
  });

  it('creates the group of the named friends and shows a failure in the dialog', async () => {
    vi.mocked(api.createGroupDm)
      .mockRejectedValueOnce({})
      .mockResolvedValueOnce({ id: 'g1', kind: 'group', name: 'Компания' });
    render(<GroupDmDialog />);
    fill('Компания', 'VERA, boris#0001');
    expect((await screen.findByRole('alert')).textContent).toBe('Не удалось создать групповой DM');
    fireEvent.click(screen.getByRole('button', { name: 'Создать' }));
    await vi.waitFor(() => expect(useConversationsStore.getState().groupDialogOpen).toBe(false));
    expect(api.createGroupDm).toHaveBeenLastCalledWith('t1', 'Компания', ['boris', 'vera']);
  });
});
