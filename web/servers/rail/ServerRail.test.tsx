import { fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import * as api from '../../core/api/ApiClient';
import { useUnreadChannelsStore } from '../../core/notifications/unreadChannels';
import { useClientStore } from '../../core/store/ClientStore';
import { useServerStore } from '../serverStore';
import { channelRecord, resetServerStores, serverRecord, signedInWithServer } from '../testing/fixtures';
import { ServerRail } from './ServerRail';

vi.mock('../../core/api/ApiClient', () => ({ createServer: vi.fn() }));

const servers = ['a', 'b', 'c'].map((id) => serverRecord(id, { name: `srv-${id}` }));

beforeEach(() => {
  resetServerStores();
  signedInWithServer('u-owner', servers[0]);
  useClientStore.setState({ servers });
});

const pillNames = () =>
  [
    ...document.querySelectorAll<HTMLElement>('.server-rail > .server-pill, .server-rail > .server-folder'),
  ].map((element) => element.getAttribute('aria-label') ?? `folder:${element.dataset.folderId}`);

function openMenu(name: string) {
  fireEvent.contextMenu(screen.getByRole('button', { name }));
}

function choose(label: string) {
  fireEvent.click(screen.getByRole('menuitem', { name: label }));
}

const storedFolders = () => JSON.parse(localStorage.getItem('velmora_server_folders') ?? 'null');

describe('server rail', () => {
  it('draws home, the servers in list order, then discover, search and create', () => {
    render(<ServerRail />);
    expect(pillNames()).toEqual([
      'Домой',
      'srv-a',
      'srv-b',
      'srv-c',
      'Обзор серверов',
      'Поиск каналов и серверов',
      'Создать сервер',
    ]);
    expect(screen.getByRole('button', { name: 'srv-a' }).classList.contains('is-active')).toBe(true);
  });

  it('opens a server and the home zone from the pills', () => {
    render(<ServerRail />);
    useClientStore.setState({ activeZone: 'home' });
    fireEvent.click(screen.getByRole('button', { name: 'srv-b' }));
    expect(useClientStore.getState()).toMatchObject({ activeServerId: 'b', activeZone: 'server' });
    fireEvent.click(screen.getByRole('button', { name: 'Домой' }));
    expect(useClientStore.getState().activeZone).toBe('home');
    expect(screen.getByRole('button', { name: 'Домой' }).classList.contains('is-active')).toBe(true);
  });

  it.each([
    ['mentions as a number', [{ channel_id: 'c1', count: 3 }], [], 'b', '3'],
    ['an unread dot without mentions', [], ['c1'], '.unread-dot', null],
  ])('badges the active server with %s', (_case, counts, unread, selector, text) => {
    useUnreadChannelsStore.setState({ channelIds: unread });
    useClientStore.setState({ channels: [channelRecord('c1', 'a')], mentionCounts: counts });
    render(<ServerRail />);
    const mark = screen.getByRole('button', { name: 'srv-a' }).querySelector(selector);
    expect(mark).not.toBeNull();
    if (text) expect(mark?.textContent).toBe(text);
  });

  it('folds servers into a new folder where the first of them stands, and stores it', () => {
    render(<ServerRail />);
    openMenu('srv-c');
    choose('Новая папка');
    openMenu('srv-a');
    choose('В папку: Папка');
    const folderId = storedFolders()[0].id;
    expect(storedFolders()).toEqual([
      { id: folderId, name: 'Папка', color: '#5865f2', serverIds: ['c', 'a'], collapsed: false },
    ]);
    expect(pillNames().slice(0, 3)).toEqual(['Домой', `folder:${folderId}`, 'srv-b']);
    const folderPill = document.querySelector('.folder-pill') as HTMLElement;
    expect(folderPill.title).toBe('Папка — 2 серв.');
    expect(folderPill.style.color).toBe('rgb(88, 101, 242)');
    const members = document.querySelector('.server-folder-members') as HTMLElement;
    expect(
      within(members)
        .getAllByRole('button')
        .map((pill) => pill.title),
    ).toEqual(['srv-a', 'srv-c']);
  });

  it('collapses a folder into a preview of its servers, and "Убрать из папки" drops the emptied folder', () => {
    useServerStore
      .getState()
      .setFolders([{ id: 'f', name: 'Игры', color: '#ed4245', serverIds: ['b'], collapsed: false }]);
    render(<ServerRail />);
    fireEvent.click(screen.getByRole('button', { name: 'Игры' }));
    expect(document.querySelector('.server-folder-members')).toBeNull();
    expect(document.querySelector('.folder-preview')?.textContent).toBe('S');
    fireEvent.click(screen.getByRole('button', { name: 'Игры' }));
    openMenu('srv-b');
    choose('Убрать из папки');
    expect(storedFolders()).toEqual([]);
    expect(pillNames()).toContain('srv-b');
  });

  it('keeps a folder emptied by "В папку: " stored, undrawn and still offered', () => {
    useServerStore.getState().setFolders([
      { id: 'old', name: 'Старая', color: '#3ba55d', serverIds: ['b'], collapsed: false },
      { id: 'other', name: 'Другая', color: '#faa61a', serverIds: ['c'], collapsed: false },
    ]);
    render(<ServerRail />);
    openMenu('srv-b');
    choose('В папку: Другая');
    expect(storedFolders().map((folder: { serverIds: string[] }) => folder.serverIds)).toEqual([
      [],
      ['c', 'b'],
    ]);
    expect(screen.queryByRole('button', { name: 'Старая' })).toBeNull();
    openMenu('srv-a');
    expect(screen.getAllByRole('menuitem').map((item) => item.textContent)).toEqual([
      'Новая папка',
      'В папку: Старая',
      'В папку: Другая',
    ]);
    choose('Новая папка');
    expect(storedFolders()[2].color).toBe('#faa61a');
  });

  it('recolours, renames and disbands a folder from its menu', async () => {
    useServerStore
      .getState()
      .setFolders([{ id: 'f', name: 'Игры', color: '#1abc9c', serverIds: ['b'], collapsed: false }]);
    render(<ServerRail />);
    fireEvent.contextMenu(screen.getByRole('button', { name: 'Игры' }));
    choose('Сменить цвет');
    expect(storedFolders()[0].color).toBe('#5865f2');

    fireEvent.contextMenu(screen.getByRole('button', { name: 'Игры' }));
    choose('Переименовать папку');
    let submit = screen.getByRole('button', { name: 'Сохранить' }) as HTMLButtonElement;
    expect(submit.disabled).toBe(true);
    fireEvent.change(screen.getByLabelText('Как назвать папку серверов'), { target: { value: '   ' } });
    fireEvent.click(submit);
    await waitFor(() => expect(screen.queryByLabelText('Как назвать папку серверов')).toBeNull());
    expect(storedFolders()[0].name).toBe('Игры');

    fireEvent.contextMenu(screen.getByRole('button', { name: 'Игры' }));
    choose('Переименовать папку');
    submit = screen.getByRole('button', { name: 'Сохранить' }) as HTMLButtonElement;
    fireEvent.change(screen.getByLabelText('Как назвать папку серверов'), { target: { value: '  Работа ' } });
    fireEvent.click(submit);
    await waitFor(() => expect(storedFolders()[0].name).toBe('Работа'));

    fireEvent.contextMenu(screen.getByRole('button', { name: 'Работа' }));
    choose('Расформировать папку');
    expect(storedFolders()).toEqual([]);
    expect(pillNames()).toContain('srv-b');
  });

  it('creates a server from the rail and makes it active without changing the zone', async () => {
    vi.mocked(api.createServer).mockResolvedValue(serverRecord('new', { name: 'Новый' }));
    useClientStore.setState({ activeZone: 'home' });
    render(<ServerRail />);
    fireEvent.click(screen.getByRole('button', { name: 'Создать сервер' }));
    fireEvent.change(screen.getByLabelText('Название сервера'), { target: { value: '  Новый ' } });
    fireEvent.click(screen.getByRole('button', { name: 'Создать' }));
    await waitFor(() => expect(useClientStore.getState().activeServerId).toBe('new'));
    expect(api.createServer).toHaveBeenCalledWith('t1', 'Новый');
    expect(useClientStore.getState().activeZone).toBe('home');
    expect(pillNames()).toContain('Новый');
  });

  it('keeps a failed creation in the dialog', async () => {
    vi.mocked(api.createServer).mockRejectedValue(new Error('Слишком много серверов'));
    render(<ServerRail />);
    fireEvent.click(screen.getByRole('button', { name: 'Создать сервер' }));
    fireEvent.change(screen.getByLabelText('Название сервера'), { target: { value: 'Ещё' } });
    fireEvent.click(screen.getByRole('button', { name: 'Создать' }));
    expect(await screen.findByText('Слишком много серверов')).toBeTruthy();
  });
});
