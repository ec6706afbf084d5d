import { act, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import * as api from '../../core/api/ApiClient';
import type { Channel, PinnedMessage } from '../../core/api/records';
import { useNotificationSettingsStore, useUnreadChannelsStore } from '../../core/notifications';
import { usePinsStore } from '../../core/realtime';
import { useErrorBanner } from '../../core/notices/errorBanner';
import { installGlobalInput } from '../../core/shell/globalInput';
import { useLayoutSettings } from '../../core/shell/panelWidths';
import { useShellStore } from '../../core/shell/shellStore';
import { useClientStore } from '../../core/store/ClientStore';
import { forgetModeration, useModerationStore } from '../../servers/moderation/moderationStore';
import { channelRecord, serverRecord, signedInWithServer } from '../../servers/testing/fixtures';
import * as jumps from '../channelState/jumpToMessage';
import { usePinsPanelStore } from '../pins/pinsPanelStore';
import { messageRecord, signedInInChannel } from '../testing/fixtures';
import { ChannelHeader } from './ChannelHeader';
import { HeaderDialogs } from './HeaderDialogs';
import { forgetHeaderDialogs, useHeaderStore } from './headerStore';
import { ShortcutsDialog } from './ShortcutsDialog';

vi.setConfig({ testTimeout: 20_000 });

vi.mock('../../core/api/ApiClient', () => ({ updateChannel: vi.fn() }));

const activeChannel = (): Channel =>
  useClientStore
    .getState()
    .channels.find((channel) => channel.id === useClientStore.getState().activeChannelId)!;

function Header({ VoiceJoin }: { VoiceJoin?: (props: { channel: Channel }) => React.ReactNode }) {
  const channel = useClientStore(
    (state) => state.channels.find((entry) => entry.id === state.activeChannelId) ?? null,
  );
  return (
    <>
      <ChannelHeader channel={channel} VoiceJoin={VoiceJoin} />
      <HeaderDialogs channel={channel} />
    </>
  );
}

function withChannel(changes: Partial<Channel>): void {
  useClientStore.setState({ channels: [channelRecord('c1', 's1', { name: 'общий', ...changes })] });
}

function asOwner(): void {
  signedInWithServer('u-1', serverRecord('s1', { owner_id: 'U-1' }));
}

function openMenu(): HTMLElement {
  fireEvent.click(screen.getByRole('button', { name: 'Ещё' }));
  return screen.getByRole('menu', { name: 'Меню канала' });
}

function chooseFromMenu(label: string): void {
  fireEvent.click(within(openMenu()).getByRole('menuitem', { name: label }));
}

beforeEach(() => {
  vi.clearAllMocks();
  signedInInChannel();
  forgetModeration();
  forgetHeaderDialogs();
  useHeaderStore.setState({ inboxTab: 'unread' });
  usePinsPanelStore.setState({ open: false });
  useLayoutSettings.setState({ focusMode: false });
  useShellStore.setState({ shortcutsOpen: false, quickSwitcherOpen: false });
  useNotificationSettingsStore.setState({
    mode: 'all',
    serverOverrides: {},
    channelOverrides: {},
    mutes: {},
  });
});

describe('the header line', () => {
  it('cuts a long name to 24 characters and keeps the whole one as tooltip', () => {
    withChannel({ name: 'двадцать-пять-знаков-ровн' });
    render(<Header />);
    const name = screen.getByRole('heading', { level: 1 });
    expect(name.textContent).toBe('двадцать-пять-знаков-ров…');
    expect(name.getAttribute('title')).toBe('двадцать-пять-знаков-ровн');
  });

  it('reads "Канал не выбран" and offers no tools without a channel', () => {
    useClientStore.setState({ activeChannelId: null });
    render(<Header />);
    expect(screen.getByRole('heading', { level: 1 }).textContent).toBe('Канал не выбран');
    expect(screen.queryByRole('button', { name: 'Ещё' })).toBeNull();
    expect(document.querySelector('.connection-dot')).not.toBeNull();
  });

  it('shows the slow-mode and age pills and the voice join slot only where they apply', () => {
    withChannel({ slowmode_seconds: 90, is_nsfw: true, channel_type: 'voice' });
    const VoiceJoin = ({ channel }: { channel: Channel }) => (
      <button type="button">войти в {channel.name}</button>
    );
    const { container, unmount } = render(<Header VoiceJoin={VoiceJoin} />);
    expect([...container.querySelectorAll('.header-pill')].map((pill) => pill.textContent)).toEqual([
      '2м',
      '18+',
    ]);
    expect(screen.getByRole('button', { name: 'войти в общий' })).toBeTruthy();
    unmount();
    withChannel({});
    render(<Header />);
    expect(document.querySelectorAll('.header-pill')).toHaveLength(0);
  });

  it("counts the active channel's pins on the button that opens the pins panel", () => {
    const pins = [
      { message_id: 'm1', channel_id: 'c1' },
      { message_id: 'm2', channel_id: 'C1' },
      { message_id: 'm0', channel_id: 'c0' },
    ];
    usePinsStore.setState({ pins: pins as PinnedMessage[] });
    render(<Header />);
    const button = screen.getByRole('button', { name: 'Закрепленные сообщения' });
    expect(button.textContent).toBe('2');
    fireEvent.click(button);
    expect(usePinsPanelStore.getState().open).toBe(true);
    act(() => usePinsStore.setState({ pins: [] }));
    expect(button.textContent).toBe('');
  });
});

describe('the topic', () => {
  it.each<[string, string | null, () => void, Partial<Channel>]>([
    ['a member', null, () => undefined, {}],
    ['the owner', 'Добавить тему канала', asOwner, {}],
    ['the owner of a channel with a topic', 'Изменить тему канала', asOwner, { topic: 'о котах' }],
    ['the owner in a rules channel', null, asOwner, { channel_type: 'rules' }],
  ])('%s sees the topic button %j', (_who, label, signIn, changes) => {
    signIn();
    withChannel(changes);
    render(<Header />);
    const button = screen.queryByRole('button', { name: /тему канала/ });
    expect(button?.getAttribute('aria-label') ?? null).toBe(label);
  });

  it.each([
    ['  о котах  ', 'о котах'],
    ['   ', null],
  ])('saves %j as %j and shows the answer in the banner', async (typed, sent) => {
    asOwner();
    withChannel({ topic: 'старая' });
    vi.mocked(api.updateChannel).mockImplementation(async (_token, id, changes) =>
      channelRecord(id, 's1', { name: 'общий', topic: changes.topic ?? null }),
    );
    render(<Header />);
    fireEvent.click(screen.getByRole('button', { name: 'Изменить тему канала' }));
    const dialog = screen.getByRole('dialog', { name: 'Тема канала' });
    const save = within(dialog).getByRole('button', { name: 'Сохранить' }) as HTMLButtonElement;
    expect(save.disabled).toBe(true);
    fireEvent.change(within(dialog).getByRole('textbox'), { target: { value: typed } });
    fireEvent.click(save);
    await waitFor(() => expect(screen.queryByRole('dialog')).toBeNull());
    expect(api.updateChannel).toHaveBeenCalledWith('t1', 'c1', { topic: sent });
    expect(activeChannel().topic).toBe(sent);
  });

  it('keeps the dialog open with the message when the save fails', async () => {
    asOwner();
    withChannel({});
    vi.mocked(api.updateChannel).mockRejectedValue(new Error('Нет прав'));
    render(<Header />);
    fireEvent.click(screen.getByRole('button', { name: 'Добавить тему канала' }));
    fireEvent.change(screen.getByRole('textbox'), { target: { value: 'тема' } });
    fireEvent.click(screen.getByRole('button', { name: 'Сохранить' }));
    expect((await screen.findByRole('alert')).textContent).toBe('Нет прав');
    expect(screen.getByRole('dialog', { name: 'Тема канала' })).toBeTruthy();
    expect(activeChannel().topic).toBeNull();
  });
});

describe('the header menu', () => {
  it('lists every entry in order', () => {
    render(<Header />);
    const menu = openMenu();
    const entries = [...menu.children].map((entry) =>
      entry.getAttribute('role') === 'separator' ? '—' : entry.textContent,
    );
    expect(entries).toEqual([
      'Уведомления канала: все',
      'Уведомления сервера: все',
      'Заглушить сервер…',
      'Быстрый переход (Ctrl+K)',
      'Входящие',
      'Режим фокуса',
      '—',
      'Закладки',
      'Перейти к дате…',
      'Экспорт канала',
      'Отметить прочитанным',
      'Отметить непрочитанным',
      '—',
      'Уменьшить чат',
      'Увеличить чат',
      '—',
      'Горячие клавиши (Ctrl+/)',
    ]);
  });

  it('marks the channel unread and read again, zeroing its mention count', () => {
    useClientStore.setState({ mentionCounts: [{ channel_id: 'c1', count: 3 }] });
    render(<Header />);
    chooseFromMenu('Отметить непрочитанным');
    expect(useUnreadChannelsStore.getState().channelIds).toEqual(['c1']);
    chooseFromMenu('Отметить прочитанным');
    expect(useUnreadChannelsStore.getState().channelIds).toEqual([]);
    expect(useClientStore.getState().mentionCounts).toEqual([{ channel_id: 'c1', count: 0 }]);
  });

  it('toggles focus mode and stores it at once', () => {
    render(<Header />);
    chooseFromMenu('Режим фокуса');
    expect(localStorage.getItem('velmora_focus_mode')).toBe('1');
    chooseFromMenu('Показать панели');
    expect(localStorage.getItem('velmora_focus_mode')).toBe('0');
  });

  it('opens the server mute menu in its place', () => {
    render(<Header />);
    chooseFromMenu('Заглушить сервер…');
    expect(screen.queryByRole('menu', { name: 'Меню канала' })).toBeNull();
    fireEvent.click(screen.getByRole('menuitem', { name: 'На 1 час' }));
    expect(Object.keys(useNotificationSettingsStore.getState().mutes)).toEqual(['s1']);
  });

  it('opens the quick switcher and the shortcuts', () => {
    render(<Header />);
    chooseFromMenu('Быстрый переход (Ctrl+K)');
    chooseFromMenu('Горячие клавиши (Ctrl+/)');
    expect(useShellStore.getState()).toMatchObject({ quickSwitcherOpen: true, shortcutsOpen: true });
  });
});

describe('the inbox', () => {
  it('counts both tabs, opens an unread channel read, and remembers the tab', () => {
    const mention = messageRecord('m1', { content: 'привет <@u-1>' });
    useClientStore.setState({
      channels: [...useClientStore.getState().channels, channelRecord('c3', 's1', { name: 'арт' })],
      messages: [mention, messageRecord('m2')],
      mentionCounts: [{ channel_id: 'c2', count: 1 }],
    });
    useUnreadChannelsStore.setState({ channelIds: ['c2', 'c3'] });
    render(<Header />);
    chooseFromMenu('Входящие');
    expect(screen.getAllByRole('tab').map((tab) => tab.textContent)).toEqual([
      'Непрочитанные (2)',
      'Упоминания (1)',
    ]);
    expect(screen.getAllByRole('button', { name: /^#/ }).map((entry) => entry.textContent)).toEqual([
      '# арт',
      '# флуд',
    ]);
    fireEvent.click(screen.getByRole('button', { name: '# флуд' }));
    expect(useClientStore.getState().activeChannelId).toBe('c2');
    expect(useUnreadChannelsStore.getState().channelIds).toEqual(['c3']);
    expect(useClientStore.getState().mentionCounts).toEqual([{ channel_id: 'c2', count: 0 }]);
    expect(screen.queryByRole('dialog')).toBeNull();

    act(() => useClientStore.setState({ activeChannelId: 'c1', messages: [mention] }));
    chooseFromMenu('Входящие');
    fireEvent.click(screen.getByRole('tab', { name: 'Упоминания (1)' }));
    fireEvent.click(screen.getByRole('button', { name: 'Закрыть' }));
    chooseFromMenu('Входящие');
    expect(screen.getByRole('tab', { selected: true }).textContent).toBe('Упоминания (1)');
    expect(screen.getByRole('button', { name: /привет <@u-1>/ }).textContent).toContain('boris');
  });

  it('says so when both lists are empty', () => {
    render(<Header />);
    chooseFromMenu('Входящие');
    expect(screen.getByText('Непрочитанных каналов нет')).toBeTruthy();
    fireEvent.click(screen.getByRole('tab', { name: 'Упоминания' }));
    expect(screen.getByText('Упоминаний в загруженной истории нет')).toBeTruthy();
  });
});

describe('jump to date', () => {
  it('jumps to the first message of the day and closes', () => {
    const jump = vi.spyOn(jumps, 'jumpToMessage').mockImplementation(() => undefined);
    useClientStore.setState({
      messages: [
        messageRecord('m1', { created_at: new Date(2026, 2, 13, 23).toISOString() }),
        messageRecord('m2', { created_at: new Date(2026, 2, 14, 8).toISOString() }),
      ],
    });
    render(<Header />);
    chooseFromMenu('Перейти к дате…');
    const go = screen.getByRole('button', { name: 'Перейти' }) as HTMLButtonElement;
    expect(go.disabled).toBe(true);
    fireEvent.change(screen.getByLabelText('Дата'), { target: { value: '2026-03-14' } });
    fireEvent.click(go);
    expect(jump).toHaveBeenCalledWith('m2');
    expect(screen.queryByRole('dialog')).toBeNull();
    chooseFromMenu('Перейти к дате…');
    expect((screen.getByLabelText('Дата') as HTMLInputElement).value).toBe('2026-03-14');
  });

  it('after every loaded message closes with the four-second notice and does not jump', () => {
    vi.useFakeTimers();
    try {
      const jump = vi.spyOn(jumps, 'jumpToMessage');
      useClientStore.setState({ messages: [messageRecord('m1', { created_at: '2026-03-14T10:00:00Z' })] });
      render(<Header />);
      chooseFromMenu('Перейти к дате…');
      fireEvent.change(screen.getByLabelText('Дата'), { target: { value: '2027-01-01' } });
      fireEvent.click(screen.getByRole('button', { name: 'Перейти' }));
      expect(jump).not.toHaveBeenCalled();
      expect(screen.queryByRole('dialog')).toBeNull();
      expect(useErrorBanner.getState().text).toBe(
        'В загруженной истории нет сообщений с этой даты — прокрутите выше и повторите',
      );
      act(() => vi.advanceTimersByTime(3999));
      expect(useErrorBanner.getState().text).not.toBeNull();
      act(() => vi.advanceTimersByTime(1));
      expect(useErrorBanner.getState().text).toBeNull();
    } finally {
      vi.useRealTimers();
    }
  });
});

describe('the search dialog', () => {
  it('recomputes on every change, jumps to a result, and keeps its text for the next opening', () => {
    const jump = vi.spyOn(jumps, 'jumpToMessage').mockImplementation(() => undefined);
    useClientStore.setState({
      messages: [
        messageRecord('m1', { content: 'кот спит', created_at: '2026-03-14T10:00:00Z' }),
        messageRecord('m2', { content: 'кот ест', author_id: 'u-7f3a9c2b55' }),
        messageRecord('m3', { content: 'кот ушёл', author_id: 'u-gone' }),
      ],
    });
    useModerationStore.setState({
      bans: [{ user_id: 'U-GONE', username: 'vera', discriminator: '0002', reason: null }],
      bansServerId: 's1',
    });
    render(<Header />);
    fireEvent.click(screen.getByRole('button', { name: 'Поиск по сообщениям' }));
    const field = screen.getByRole('searchbox');
    expect(document.activeElement).toBe(field);
    expect(screen.getByText('Введите текст или оператор для поиска')).toBeTruthy();
    expect([...document.querySelectorAll('.search-hints code')].map((chip) => chip.textContent)).toEqual([
      'from:имя',
      'mentions:имя',
      'has:link|image|video|file',
      'before:2026-07-01',
      'after:2026-07-01',
    ]);
    fireEvent.change(field, { target: { value: 'кот' } });
    expect([...document.querySelectorAll('.message-result-author')].map((name) => name.textContent)).toEqual([
      'vera',
      'u-7f3a9c…',
      'boris',
    ]);
    fireEvent.change(field, { target: { value: 'кот спит' } });
    const results = document.querySelectorAll('.message-result');
    expect(results).toHaveLength(1);
    fireEvent.click(results[0]!);
    expect(jump).toHaveBeenCalledWith('m1');
    expect(screen.queryByRole('dialog')).toBeNull();

    fireEvent.click(screen.getByRole('button', { name: 'Поиск по сообщениям' }));
    expect((screen.getByRole('searchbox') as HTMLInputElement).value).toBe('кот спит');
    fireEvent.change(screen.getByRole('searchbox'), { target: { value: 'собака' } });
    expect(screen.getByText('Сообщения не найдены')).toBeTruthy();
  });
});

describe('the shortcuts dialog', () => {
  it('lists ten rows, toggles with Ctrl+/ and closes with Escape', () => {
    const remove = installGlobalInput();
    try {
      render(<ShortcutsDialog />);
      act(
        () =>
          void window.dispatchEvent(new KeyboardEvent('keydown', { key: '/', code: 'Slash', ctrlKey: true })),
      );
      const rows = document.querySelectorAll('.shortcut-row');
      expect(rows).toHaveLength(10);
      expect(rows[0]!.textContent).toBe('Ctrl + KБыстрый переход по серверам и каналам');
      expect(rows[9]!.textContent).toBe('||спойлер||Скрытый текст');
      act(
        () =>
          void window.dispatchEvent(new KeyboardEvent('keydown', { key: '/', code: 'Slash', ctrlKey: true })),
      );
      expect(screen.queryByRole('dialog')).toBeNull();
      act(
        () =>
          void window.dispatchEvent(new KeyboardEvent('keydown', { key: '/', code: 'Slash', ctrlKey: true })),
      );
      act(() => void window.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape' })));
      expect(screen.queryByRole('dialog')).toBeNull();
    } finally {
      remove();
    }
  });
});
