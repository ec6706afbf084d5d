import { act, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import * as api from '../../core/api/ApiClient';
import * as renderer from '../renderer';
import type { LoadContext } from '../../core/loads/loadSchedule';
import { applyLiveChange, trackLiveMessages, usePinsStore, useTypingStore } from '../../core/realtime';
import { timedNotice, useErrorBanner } from '../../core/notices/errorBanner';
import { useClientStore } from '../../core/store/ClientStore';
import { useOpenProfileStore } from '../../core/userProfile/userProfileStore';
import { useUnreadChannelsStore } from '../../core/notifications/unreadChannels';
import { openChannel } from '../../servers/channels/openChannel';
import { channelRecord, memberRecord, roleRecord, userRecord } from '../../servers/testing/fixtures';
import { useServerStore } from '../../servers/serverStore';
import { messageRecord, signedInInChannel } from '../testing/fixtures';
import { loadChannel } from './channelController';
import { HIGHLIGHT_MS, jumpToMessage } from '../channelState/jumpToMessage';
import { ChannelView } from './ChannelView';
import { useBookmarksStore } from '../bookmarks/bookmarks';
import { deleteOwnMessage, saveEdit } from '../composer/messageEditing';
import { useComposerStore } from '../composer/composerStore';
import { togglePin } from '../pins/pinActions';
import { toggleReaction } from '../reactions/reactionActions';
import type { PinnedMessage } from '../../core/api/records';
import { useChannelViewStore } from '../channelState/channelViewStore';
import { setChatZoom, setMessageDensity } from '../channelState/chatAppearance';

// The first render of the whole view loads the renderer and the icon set; a loaded machine needs headroom.
vi.setConfig({ testTimeout: 20_000 });

vi.mock('../../core/api/ApiClient', () => ({
  listMessages: vi.fn(),
  listPinnedMessages: vi.fn(),
  listReactions: vi.fn(),
  updateMessage: vi.fn(),
  deleteMessage: vi.fn(),
  pinMessage: vi.fn(),
  unpinMessage: vi.fn(),
  addReaction: vi.fn(),
  removeReaction: vi.fn(),
  userProfile: vi.fn(),
}));

vi.mock('../renderer', async (importOriginal) => {
  const original = await importOriginal<typeof import('../renderer')>();
  return { ...original, render: vi.fn(original.render) };
});

const pin = (messageId: string) => ({
  message_id: messageId,
  channel_id: 'c1',
  author_id: 'u-2',
  reply_to_message_id: null,
  content: 'закреп',
  created_at: '2026-03-14T10:00:00Z',
  updated_at: null,
});

function channelContext(channelId = 'c1'): LoadContext<'channel'> {
  return { token: 't1', channelId, isCurrent: () => true, ifCurrent: (apply) => (apply(), true) };
}

const rowOf = (id: string) => document.querySelector(`.message-row[data-message-id="${id}"]`) as HTMLElement;

beforeEach(() => {
  vi.clearAllMocks();
  signedInInChannel();
});

describe('channel load', () => {
  it('stores the answer oldest first, then replaces the reactions once every message has answered', async () => {
    vi.mocked(api.listMessages).mockResolvedValue([messageRecord('m2'), messageRecord('m1')]);
    vi.mocked(api.listPinnedMessages).mockResolvedValue([pin('m1')]);
    const answers: Array<() => void> = [];
    vi.mocked(api.listReactions).mockImplementation(
      (_token, _channel, messageId) =>
        new Promise((resolve) =>
          answers.push(() => resolve([{ emoji_name: `e-${messageId}`, count: 1, reacted_by_me: false }])),
        ),
    );
    useChannelViewStore.setState({ reactionsByMessage: { old: [] } });
    const load = loadChannel(channelContext());

    await waitFor(() => expect(answers).toHaveLength(2));
    expect(useClientStore.getState().messages.map((message) => message.id)).toEqual(['m1', 'm2']);
    expect(usePinsStore.getState().pins).toEqual([pin('m1')]);
    answers[0]!();
    await Promise.resolve();
    expect(useChannelViewStore.getState().reactionsByMessage).toEqual({ old: [] });
    answers[1]!();
    await load;
    expect(Object.keys(useChannelViewStore.getState().reactionsByMessage)).toEqual(['m1', 'm2']);
  });

  it.each([
    ['messages', 'Нет доступа к каналу'],
    ['pins', 'Закреплённые недоступны'],
  ])('a failed %s list goes to the banner and leaves the other list applied', async (failing, message) => {
    const previous = [messageRecord('old')];
    useClientStore.setState({ messages: previous });
    usePinsStore.setState({ pins: [pin('old')] });
    vi.mocked(api.listReactions).mockResolvedValue([]);
    vi.mocked(api.listMessages).mockImplementation(async () => {
      if (failing === 'messages') throw new Error(message);
      return [messageRecord('m1')];
    });
    vi.mocked(api.listPinnedMessages).mockImplementation(async () => {
      if (failing === 'pins') throw new Error(message);
      return [];
    });
    await loadChannel(channelContext());
    expect(useErrorBanner.getState().text).toBe(message);
    const messageIds = useClientStore.getState().messages.map((record) => record.id);
    expect(messageIds).toEqual(failing === 'messages' ? ['old'] : ['m1']);
    expect(usePinsStore.getState().pins).toEqual(failing === 'pins' ? [pin('old')] : []);
  });

  it('shows the list without reactions when one reaction request fails', async () => {
    vi.mocked(api.listMessages).mockResolvedValue([messageRecord('m2'), messageRecord('m1')]);
    vi.mocked(api.listPinnedMessages).mockResolvedValue([]);
    vi.mocked(api.listReactions).mockImplementation(async (_token, _channel, messageId) => {
      if (messageId === 'm2') throw new Error('нет');
      return [{ emoji_name: '👍', count: 2, reacted_by_me: true }];
    });
    await loadChannel(channelContext());
    expect(useClientStore.getState().messages).toHaveLength(2);
    expect(useChannelViewStore.getState().reactionsByMessage).toEqual({});
  });
});

describe('own reactions', () => {
  const thumbs = (count: number, mine: boolean) => [{ emoji_name: '👍', count, reacted_by_me: mine }];

  it('an answer that comes while the reactions load stays in the loaded map', async () => {
    vi.mocked(api.listMessages).mockResolvedValue([messageRecord('m1')]);
    vi.mocked(api.listPinnedMessages).mockResolvedValue([]);
    let answerLoad!: (reactions: ReturnType<typeof thumbs>) => void;
    vi.mocked(api.listReactions).mockReturnValue(new Promise((resolve) => (answerLoad = resolve)));
    vi.mocked(api.addReaction).mockResolvedValue(thumbs(2, true));
    const load = loadChannel(channelContext());
    await waitFor(() => expect(api.listReactions).toHaveBeenCalled());
    await toggleReaction('m1', '👍');
    answerLoad(thumbs(1, false));
    await load;
    expect(useChannelViewStore.getState().reactionsByMessage).toEqual({ m1: thumbs(2, true) });
  });

  it('an answer after a channel switch leaves the next channel’s map alone', async () => {
    useClientStore.setState({ messages: [messageRecord('m1')] });
    let answer!: (reactions: ReturnType<typeof thumbs>) => void;
    vi.mocked(api.addReaction).mockReturnValue(new Promise((resolve) => (answer = resolve)));
    const toggling = toggleReaction('m1', '👍');
    useClientStore.setState({ activeChannelId: 'c2' });
    answer(thumbs(1, true));
    await toggling;
    expect(api.addReaction).toHaveBeenCalledWith('t1', 'c1', 'm1', '👍');
    expect(useChannelViewStore.getState().reactionsByMessage).toEqual({});
  });

  it('a chip on a row of the previous channel, shown while the next one loads, sends nothing', () => {
    useClientStore.setState({ messages: [messageRecord('m1', { channel_id: 'c2' })] });
    useChannelViewStore.setState({ reactionsByMessage: { m1: thumbs(1, false) } });
    render(<ChannelView />);
    fireEvent.click(within(rowOf('m1')).getByRole('button', { name: '👍 1' }));
    expect(api.addReaction).not.toHaveBeenCalled();
  });
});

describe('message rows', () => {
  it('groups, marks replies, shows the silent badge and renders the text', () => {
    useClientStore.setState({
      messages: [
        messageRecord('m1', { content: 'привет **мир**', created_at: '2026-03-14T10:00:00Z' }),
        messageRecord('m2', { content: '@SILENT word', created_at: '2026-03-14T10:04:00Z' }),
        messageRecord('m3', {
          content: 'ответ',
          reply_to_message_id: 'm1',
          created_at: '2026-03-14T10:04:30Z',
        }),
        messageRecord('m4', { content: 'куда', reply_to_message_id: 'gone', author_id: 'u-1' }),
      ],
    });
    render(<ChannelView />);
    expect(rowOf('m1').className).toBe('message-row');
    expect(rowOf('m1').querySelector('strong')?.textContent).toBe('мир');
    expect(within(rowOf('m1')).getByRole('button', { name: 'boris' })).toBeTruthy();
    expect(rowOf('m2').className).toBe('message-row is-grouped');
    expect(rowOf('m2').querySelector('.silent-badge')?.getAttribute('title')).toBe(
      'Тихое сообщение — без уведомления',
    );
    expect(rowOf('m2').querySelector('.message-content')?.textContent).toBe('тихоword');
    expect(rowOf('m3').className).toBe('message-row');
    expect(rowOf('m3').querySelector('.reply-link')?.textContent).toBe('Ответ на привет **мир**');
    expect(rowOf('m4').querySelector('.reply-link')?.textContent).toBe('Ответ на сообщение');
  });

  it('shows the edit mark and the author colour of the highest coloured role', () => {
    useServerStore.setState({
      roles: [roleRecord('r1', 1, { color: '#00ff00' }), roleRecord('r2', 2, { color: '#ff0000' })],
      members: [{ ...useServerStore.getState().members[1]!, role_ids: ['r1', 'r2'] }],
    });
    useClientStore.setState({ messages: [messageRecord('m1', { updated_at: '2026-03-14T10:01:00Z' })] });
    render(<ChannelView />);
    expect(within(rowOf('m1')).getByText('изменено')).toBeTruthy();
    expect(within(rowOf('m1')).getByRole('button', { name: 'boris' }).style.color).toBe('rgb(255, 0, 0)');
  });

  it('links web attachments and shows any other address as a bare name', () => {
    const attachment = (id: string, storage_url: string) => ({
      id,
      file_name: `${id}.txt`,
      content_type: 'text/plain',
      size_bytes: 3,
      storage_url,
      kind: 'file' as const,
    });
    useClientStore.setState({
      messages: [
        messageRecord('m1', {
          attachments: [
            attachment('web', 'https://cdn.example/web.txt'),
            attachment('bad', 'javascript:alert(1)'),
          ],
        }),
      ],
    });
    render(<ChannelView />);
    const grid = rowOf('m1').querySelector('.attachment-grid')!;
    expect(
      within(grid as HTMLElement)
        .getByText('web.txt')
        .closest('a')
        ?.getAttribute('href'),
    ).toBe('https://cdn.example/web.txt');
    expect(
      within(grid as HTMLElement)
        .getByText('bad.txt')
        .closest('a'),
    ).toBeNull();
  });

  it('renders the text of the new row only when a message arrives', () => {
    useClientStore.setState({ messages: [messageRecord('m1'), messageRecord('m2')] });
    render(<ChannelView />);
    vi.mocked(renderer.render).mockClear();
    const { messages, setMessages } = useClientStore.getState();
    act(() => setMessages([...messages, messageRecord('m3', { content: 'новое' })]));
    expect(vi.mocked(renderer.render).mock.calls.map(([text]) => text)).toEqual(['новое']);
  });

  it('draws a join as a one-line notice outside welcome channels', () => {
    useClientStore.setState({ messages: [messageRecord('j1', { system_kind: 'member_join' })] });
    render(<ChannelView />);
    expect(document.querySelector('.message-system')?.textContent).toMatch(
      /^boris присоединился к серверу\d\d:\d\d$/,
    );
  });

  it.each([
    ['a message row', 'text', null, '.message-row'],
    ['a join notice', 'text', 'member_join', '.message-system'],
    ['a join card', 'welcome', 'member_join', '.join-card'],
  ] as const)('flashes %s a jump lands on for 1800 ms', (_case, channelType, systemKind, rowClass) => {
    vi.useFakeTimers();
    try {
      useClientStore.setState({
        channels: [channelRecord('c1', 's1', { channel_type: channelType })],
        messages: [messageRecord('M1', { system_kind: systemKind })],
      });
      render(<ChannelView />);
      const row = () => document.querySelector(`${rowClass}[data-message-id="M1"]`)!;
      const scrolled = vi.fn();
      row().scrollIntoView = scrolled;
      act(() => jumpToMessage('m1'));
      expect(scrolled).toHaveBeenCalledWith({ behavior: 'smooth', block: 'center' });
      expect(row().classList.contains('is-highlighted')).toBe(true);
      act(() => vi.advanceTimersByTime(HIGHLIGHT_MS - 1));
      expect(row().classList.contains('is-highlighted')).toBe(true);
      act(() => vi.advanceTimersByTime(1));
      expect(row().classList.contains('is-highlighted')).toBe(false);
      act(() => jumpToMessage('not-listed'));
      expect(useChannelViewStore.getState().highlightedMessageId).toBeNull();
    } finally {
      vi.useRealTimers();
    }
  });
});

describe('cut quotes', () => {
  it.each([
    ['the reply line at 80', 79, '.reply-link', 'Ответ на '],
    ['the reply preview at 120', 119, '.reply-preview', 'Ответ: '],
  ])('%s keeps an emoji on the cut whole', (_case, before, selector, prefix) => {
    const quoted = `${'а'.repeat(before)}😀 и дальше`;
    useClientStore
      .getState()
      .setMessages([
        messageRecord('m1', { content: quoted }),
        messageRecord('m2', { reply_to_message_id: 'm1' }),
      ]);
    useComposerStore.setState({ replyTargetId: 'm1' });
    render(<ChannelView />);
    expect(document.querySelector(selector)?.textContent).toContain(`${prefix}${'а'.repeat(before)}😀`);
  });
});

describe('the list belongs to the active channel', () => {
  it('after a failed load of the channel just opened shows the error over an empty list, then that channel’s new messages', async () => {
    useClientStore.getState().setMessages([messageRecord('m1'), messageRecord('m2')]);
    render(<ChannelView />);
    expect(rowOf('m1')).toBeTruthy();
    vi.mocked(api.listMessages).mockRejectedValue(new Error('Сервис недоступен'));
    vi.mocked(api.listPinnedMessages).mockResolvedValue([]);

    act(() => openChannel({ id: 'c2', channel_type: 'text' }));
    await act(() => loadChannel(channelContext('c2')));
    expect(document.querySelectorAll('.message-row')).toHaveLength(0);
    expect(useErrorBanner.getState().text).toBe('Сервис недоступен');

    act(() => applyLiveChange({ op: 'message.create', message: messageRecord('n1', { channel_id: 'c2' }) }));
    expect(rowOf('n1')).toBeTruthy();
  });

  it('keeps the rows when the same channel is set again in another letter case', () => {
    useClientStore.getState().setMessages([messageRecord('m1')]);
    useClientStore.getState().setActiveChannelId('C1');
    expect(useClientStore.getState().messages.map((message) => message.id)).toEqual(['m1']);
  });
});

describe('opening a channel', () => {
  it('ignores a category', () => {
    openChannel({ id: 'cat', channel_type: 'category' });
    expect(useClientStore.getState().activeChannelId).toBe('c1');
  });

  it('clears the banner, stores the channel as active and marks it read', () => {
    useUnreadChannelsStore.setState({ channelIds: ['C2', 'c3'] });
    timedNotice('Ссылка скопирована');
    openChannel({ id: 'c2', channel_type: 'text' });
    expect(useErrorBanner.getState().text).toBeNull();
    expect(useClientStore.getState().activeChannelId).toBe('c2');
    expect(localStorage.getItem('velmora_active_channel_id')).toBe('c2');
    expect(useUnreadChannelsStore.getState().channelIds).toEqual(['c3']);
  });
});

describe('author clicks', () => {
  it.each([
    ['the service’s message', new Error('Пользователь не найден'), 'Пользователь не найден'],
    ['the fallback', new Error(''), 'Не удалось открыть профиль'],
  ])('open the profile, and a failure shows %s', async (_case, failure, text) => {
    useOpenProfileStore.setState({ profile: null });
    useClientStore.setState({ messages: [messageRecord('m1')] });
    vi.mocked(api.userProfile).mockResolvedValueOnce(userRecord('u-2')).mockRejectedValueOnce(failure);
    render(<ChannelView />);
    const author = within(rowOf('m1')).getByRole('button', { name: 'boris' });
    fireEvent.click(author);
    await waitFor(() => expect(useOpenProfileStore.getState().profile?.id).toBe('u-2'));
    expect(api.userProfile).toHaveBeenCalledWith('u-2');
    fireEvent.click(author);
    await waitFor(() => expect(useErrorBanner.getState().text).toBe(text));
  });
});

describe('message menu', () => {
  const menuLabels = () => screen.getAllByRole('menuitem').map((item) => item.textContent);

  it('offers editing and deleting on own messages only', () => {
    useClientStore.setState({
      messages: [messageRecord('mine', { author_id: 'u-1' }), messageRecord('theirs')],
    });
    render(<ChannelView />);
    fireEvent.contextMenu(rowOf('theirs'), { clientX: 10, clientY: 10 });
    const common = [
      'Ответить',
      'Переслать',
      'Добавить реакцию',
      'Копировать текст',
      'Копировать ID сообщения',
      'В закладки',
      'Закрепить',
    ];
    expect(menuLabels()).toEqual(common);
    fireEvent.keyDown(document, { key: 'Escape' });
    fireEvent.contextMenu(rowOf('mine'), { clientX: 10, clientY: 10 });
    expect(menuLabels()).toEqual([...common, 'Редактировать', 'Удалить']);
  });

  it('the previous channel’s rows, still shown while the next channel loads, offer no message menu', () => {
    useClientStore.setState({ messages: [messageRecord('m1', { channel_id: 'c2' })] });
    render(<ChannelView />);
    fireEvent.contextMenu(rowOf('m1'));
    expect(screen.queryByRole('menu')).toBeNull();
    act(() => useClientStore.getState().setMessages([messageRecord('m1')]));
    fireEvent.contextMenu(rowOf('m1'));
    expect(screen.getByRole('menu', { name: 'Меню сообщения' })).toBeTruthy();
  });

  it('names the bookmark and pin entries by their state', () => {
    useClientStore.setState({ messages: [messageRecord('m1')] });
    usePinsStore.setState({ pins: [pin('M1')] });
    useBookmarksStore.setState({ messageIds: ['m1'] });
    render(<ChannelView />);
    fireEvent.contextMenu(rowOf('m1'));
    expect(menuLabels()).toContain('Убрать закладку');
    expect(menuLabels()).toContain('Открепить');
  });

  it('deletes without asking and drops the row and its pin once the service agrees', async () => {
    vi.mocked(api.deleteMessage).mockResolvedValue(undefined);
    useClientStore.setState({ messages: [messageRecord('mine', { author_id: 'u-1' })] });
    usePinsStore.setState({ pins: [pin('mine')] });
    render(<ChannelView />);
    fireEvent.contextMenu(rowOf('mine'));
    fireEvent.click(screen.getByRole('menuitem', { name: 'Удалить' }));
    await waitFor(() => expect(rowOf('mine')).toBeNull());
    expect(api.deleteMessage).toHaveBeenCalledWith('t1', 'mine');
    expect(usePinsStore.getState().pins).toEqual([]);
  });

  it('hands an edit and a delete answered while the channel reloads to that reload', async () => {
    useClientStore.setState({
      messages: [messageRecord('a', { author_id: 'u-1' }), messageRecord('b', { author_id: 'u-1' })],
    });
    vi.mocked(api.updateMessage).mockImplementation(async (_token, id, text) =>
      messageRecord(id, { author_id: 'u-1', content: text, updated_at: '2026-03-14T10:05:00Z' }),
    );
    vi.mocked(api.deleteMessage).mockResolvedValue(undefined);
    const reload = trackLiveMessages('c1');
    await saveEdit('a', 'исправлено');
    await deleteOwnMessage('b');
    const answered = [messageRecord('a', { author_id: 'u-1' }), messageRecord('b', { author_id: 'u-1' })];
    expect(reload.merge(answered).map((message) => [message.id, message.content])).toEqual([
      ['a', 'исправлено'],
    ]);
    expect(useClientStore.getState().messages.map((message) => message.content)).toEqual(['исправлено']);
  });

  it('keeps a pin answered after a channel switch out of the next channel’s pins', async () => {
    let answer!: (pinned: PinnedMessage) => void;
    vi.mocked(api.pinMessage).mockReturnValue(new Promise((resolve) => (answer = resolve)));
    useClientStore.setState({ messages: [messageRecord('m1')] });
    render(<ChannelView />);
    fireEvent.contextMenu(rowOf('m1'));
    fireEvent.click(screen.getByRole('menuitem', { name: 'Закрепить' }));
    act(() => useClientStore.setState({ activeChannelId: 'c2' }));
    await act(async () => answer(pin('m1')));
    expect(api.pinMessage).toHaveBeenCalledWith('t1', 'c1', 'm1');
    expect(usePinsStore.getState().pins).toEqual([]);
  });

  it('hands pins, unpins, edits and deletes answered while the pins reload to that reload', async () => {
    const own = (id: string) => messageRecord(id, { author_id: 'u-1' });
    useClientStore.setState({ messages: [own('a'), own('b'), own('c'), own('d')] });
    usePinsStore.setState({ pins: [pin('a'), pin('b'), pin('c')] });
    vi.mocked(api.listMessages).mockResolvedValue([own('d'), own('c'), own('b'), own('a')]);
    vi.mocked(api.listReactions).mockResolvedValue([]);
    let answerPins!: (pins: PinnedMessage[]) => void;
    vi.mocked(api.listPinnedMessages).mockReturnValue(new Promise((resolve) => (answerPins = resolve)));
    vi.mocked(api.updateMessage).mockImplementation(async (_token, id, text) => ({
      ...own(id),
      content: text,
      updated_at: '2026-03-14T10:05:00Z',
    }));
    vi.mocked(api.deleteMessage).mockResolvedValue(undefined);
    vi.mocked(api.unpinMessage).mockResolvedValue(undefined);
    vi.mocked(api.pinMessage).mockResolvedValue(pin('d'));
    const reload = loadChannel(channelContext());
    await saveEdit('a', 'исправлено');
    await deleteOwnMessage('b');
    await togglePin('c');
    await togglePin('d');
    answerPins([pin('a'), pin('b'), pin('c')]);
    await reload;
    expect(usePinsStore.getState().pins.map((entry) => [entry.message_id, entry.content])).toEqual([
      ['d', 'закреп'],
      ['a', 'исправлено'],
    ]);
  });

  it('edits with mentions shown as names and saved as tokens', async () => {
    const content = 'привет <@u-2>';
    useClientStore.setState({ messages: [messageRecord('mine', { author_id: 'u-1', content })] });
    vi.mocked(api.updateMessage).mockImplementation(async (_token, id, text) =>
      messageRecord(id, { author_id: 'u-1', content: text, updated_at: '2026-03-14T10:05:00Z' }),
    );
    render(<ChannelView />);
    fireEvent.contextMenu(rowOf('mine'));
    fireEvent.click(screen.getByRole('menuitem', { name: 'Редактировать' }));
    const dialog = screen.getByRole('dialog', { name: 'Редактировать сообщение' });
    const field = within(dialog).getByLabelText('Текст сообщения') as HTMLTextAreaElement;
    expect(field.value).toBe('привет @boris');
    const save = within(dialog).getByRole('button', { name: 'Сохранить' }) as HTMLButtonElement;
    expect(save.disabled).toBe(true);
    fireEvent.change(field, { target: { value: ' привет @boris и всем ' } });
    fireEvent.click(save);
    await waitFor(() => expect(screen.queryByRole('dialog')).toBeNull());
    expect(api.updateMessage).toHaveBeenCalledWith('t1', 'mine', 'привет <@u-2> и всем');
    expect(within(rowOf('mine')).getByText('изменено')).toBeTruthy();
  });
});

describe('channel kinds and the typing line', () => {
  it('greets the viewer in a welcome channel and replaces the composer with a note', () => {
    useClientStore.setState({
      channels: [
        channelRecord('c1', 's1', { channel_type: 'welcome', name: 'вход', topic: ' Привет, {user}! ' }),
      ],
    });
    render(<ChannelView />);
    expect(document.querySelector('.channel-welcome .welcome-text')?.textContent).toBe('Привет, @u-1!');
    expect(screen.getByText('Это приветственный канал — писать в него нельзя.')).toBeTruthy();
    expect(screen.queryByRole('textbox', { name: 'Сообщение' })).toBeNull();
  });

  it.each([
    [
      'a topic renders like a message, each placeholder a mention in the person’s colour',
      '**Привет**, {Ник}! Спроси <@u-2>',
      '<strong>Привет</strong>, <span class="mention" style="color: rgb(255, 0, 0);">@PERSON</span>! Спроси <span class="mention">@boris</span>',
    ],
    [
      'no topic greets the person by name',
      null,
      'Добро пожаловать, <strong style="color: rgb(255, 0, 0);">PERSON</strong>!',
    ],
  ])('welcome and join cards: %s', (_case, topic, expected) => {
    useServerStore.setState({
      roles: [roleRecord('r1', 1, { color: '#ff0000' })],
      members: [memberRecord('u-1', ['r1']), { ...memberRecord('u-2', ['r1']), username: 'boris' }],
    });
    useClientStore.setState({
      channels: [channelRecord('c1', 's1', { channel_type: 'welcome', topic })],
      messages: [messageRecord('j1', { system_kind: 'member_join', author_id: 'u-2' })],
    });
    render(<ChannelView />);
    const cardText = (selector: string) => document.querySelector(`${selector} .welcome-text`)?.innerHTML;
    expect(cardText('.channel-welcome')).toBe(expected.replaceAll('PERSON', 'u-1'));
    expect(cardText('.join-card')).toBe(expected.replaceAll('PERSON', 'boris'));
  });

  it.each([
    [
      'a rules channel renders its topic without resolving anyone',
      channelRecord('c1', 's1', { channel_type: 'rules', topic: '1. **Уважение** к <@u-2>' }),
      '.channel-rules',
      'Правила сервераУважение к @неизвестный',
      'Это канал правил — писать в него нельзя.',
    ],
    [
      'a rules channel without a topic says so',
      channelRecord('c1', 's1', { channel_type: 'rules', topic: '  ' }),
      '.channel-rules',
      'Правила сервераПравила ещё не заданы. Администратор может добавить их в настройках канала.',
      'Это канал правил — писать в него нельзя.',
    ],
    [
      'the text chat of a voice channel offers to join the voice',
      channelRecord('c1', 's1', { channel_type: 'voice' }),
      '.voice-chat-hint',
      'Это текстовый чат голосового канала — пишите сюда, даже не заходя в голос.Войти в голос',
      null,
    ],
  ])('%s', (_case, channel, selector, text, note) => {
    useClientStore.setState({ channels: [channel] });
    render(<ChannelView />);
    expect(document.querySelector(selector)?.textContent).toBe(text);
    expect(document.querySelector('.composer-read-only')?.textContent ?? null).toBe(note);
    expect(screen.queryByRole('textbox', { name: 'Сообщение' }) === null).toBe(note !== null);
  });

  it('shows the empty-server state when the server has no channels', () => {
    useClientStore.setState({ channels: [], activeChannelId: null });
    useServerStore.setState({ loadedServerId: 's1' });
    render(<ChannelView />);
    expect(screen.getByText('На сервере пока нет каналов')).toBeTruthy();
    expect(screen.getByRole('button', { name: 'Текстовый канал' })).toBeTruthy();
    expect(screen.getByRole('button', { name: 'Голосовой канал' })).toBeTruthy();
  });

  it("names the others typing in the active channel, never the user's own typing", () => {
    const until = Date.now() + 8000;
    useTypingStore.setState({
      table: {
        c1: { 'u-1': { username: 'я', expiresAt: until }, 'u-2': { username: 'boris', expiresAt: until } },
        c2: { 'u-3': { username: 'vera', expiresAt: until } },
      },
    });
    render(<ChannelView />);
    expect(document.querySelector('.typing-indicator.is-visible')?.textContent).toBe('boris печатает…');
  });
});

describe('zoom and density', () => {
  it.each([
    [3, 'compact' as const, '1.25rem', 'message-list density-compact'],
    [0.5, 'cozy' as const, '0.85rem', 'message-list density-cozy'],
    [Number.NaN, 'cozy' as const, '1rem', 'message-list density-cozy'],
  ])('zoom %d with %s density', (zoom, density, fontSize, className) => {
    act(() => {
      setChatZoom(zoom);
      setMessageDensity(density);
    });
    render(<ChannelView />);
    const list = document.querySelector('.message-list') as HTMLElement;
    expect(list.style.fontSize).toBe(fontSize);
    expect(list.className).toBe(className);
    expect(localStorage.getItem('velmora_chat_zoom')).toBe(fontSize.replace('rem', ''));
  });
});

describe('scrolling', () => {
  const list = () => document.querySelector('.message-list') as HTMLElement;
  const jumpButton = () => screen.queryByRole('button', { name: 'К последним сообщениям' });
  const scrollTo = vi.fn();

  /** Scrolls the list so that its bottom is `distance` px below the view. */
  function scrollToDistance(distance: number, scrollHeight = 2000): void {
    const element = list();
    Object.defineProperty(element, 'scrollHeight', { value: scrollHeight, configurable: true });
    element.scrollTop = scrollHeight - 500 - distance;
    fireEvent.scroll(element);
  }

  beforeEach(() => {
    vi.useFakeTimers();
    scrollTo.mockReset();
    // Like a browser: the list moves to the bottom of its 2000 px and reports the scroll.
    scrollTo.mockImplementation(function (this: HTMLElement) {
      this.scrollTop = this.scrollHeight - this.clientHeight;
      fireEvent.scroll(this);
    });
    Object.defineProperty(HTMLElement.prototype, 'scrollTo', { value: scrollTo, configurable: true });
    Object.defineProperty(HTMLElement.prototype, 'scrollHeight', { value: 2000, configurable: true });
    Object.defineProperty(HTMLElement.prototype, 'clientHeight', { value: 500, configurable: true });
    useClientStore.setState({ messages: [messageRecord('m1'), messageRecord('m2')] });
  });

  afterEach(() => {
    vi.useRealTimers();
    Reflect.deleteProperty(HTMLElement.prototype, 'scrollTo');
    Reflect.deleteProperty(HTMLElement.prototype, 'scrollHeight');
    Reflect.deleteProperty(HTMLElement.prototype, 'clientHeight');
  });

  it('goes back down when the content grows under a list held at the bottom, but not once the reader moved up', () => {
    render(<ChannelView />);
    act(() => vi.advanceTimersByTime(1500));
    scrollTo.mockClear();
    act(() => scrollToDistance(200, 2200));
    expect(scrollTo).toHaveBeenCalledTimes(1);
    expect(jumpButton()).toBeNull();

    act(() => scrollToDistance(300, 2200));
    act(() => scrollToDistance(300, 2400));
    expect(scrollTo).toHaveBeenCalledTimes(1);
    expect(jumpButton()).not.toBeNull();
  });

  it('scrolls a newly opened channel to the bottom at once and again after 0, 60, 200, 500 and 1200 ms', () => {
    render(<ChannelView />);
    expect(scrollTo).toHaveBeenCalledTimes(1);
    let elapsed = 0;
    for (const [delay, calls] of [
      [0, 2],
      [60, 3],
      [200, 4],
      [500, 5],
      [1200, 6],
    ] as const) {
      vi.advanceTimersByTime(delay - elapsed);
      elapsed = delay;
      expect(scrollTo).toHaveBeenCalledTimes(calls);
    }
    vi.advanceTimersByTime(10_000);
    expect(scrollTo).toHaveBeenCalledTimes(6);
    expect(scrollTo).toHaveBeenLastCalledWith(expect.objectContaining({ behavior: 'auto' }));
  });

  it('ignores scrolling while the channel settles, then offers the jump back from over 200 px away', () => {
    render(<ChannelView />);
    act(() => vi.advanceTimersByTime(1499));
    scrollToDistance(500);
    expect(jumpButton()).toBeNull();

    act(() => vi.advanceTimersByTime(1));
    scrollToDistance(200);
    expect(jumpButton()).toBeNull();
    scrollToDistance(201);
    scrollTo.mockClear();
    fireEvent.click(jumpButton()!);
    expect(scrollTo).toHaveBeenCalledWith({ top: 2000, behavior: 'smooth' });
    expect(jumpButton()).toBeNull();
  });

  it('hides the jump button and holds the bottom again when another channel opens', () => {
    render(<ChannelView />);
    act(() => vi.advanceTimersByTime(1500));
    scrollToDistance(800);
    expect(jumpButton()).not.toBeNull();
    scrollTo.mockClear();
    act(() => useClientStore.getState().setActiveChannelId('c2'));
    expect(jumpButton()).toBeNull();
    expect(scrollTo).toHaveBeenCalledTimes(1);
    scrollToDistance(800);
    expect(jumpButton()).toBeNull();
  });
});
