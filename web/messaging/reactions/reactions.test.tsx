import { act, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import * as api from '../../core/api/ApiClient';
import type { ReactionSummary } from '../../core/api/records';
import { useErrorBanner } from '../../core/notices/errorBanner';
import { useClientStore } from '../../core/store/ClientStore';
import { useChannelViewStore } from '../channelState/channelViewStore';
import { recentEmojis } from '../pickers/recents';
import { messageRecord, signedInInChannel } from '../testing/fixtures';
import { openReactionPicker, toggleReaction, useReactionPickerStore } from './reactionActions';
import { ReactionPickerLayer } from './ReactionPickerLayer';
import { reactionPickerPosition } from './reactionPickerPlacement';
import { ReactionRow } from './ReactionRow';
import { reactionTooltip, useReactionUsersStore } from './reactionUsers';

// Rendering loads the pickers and the icon set; a loaded machine needs headroom.
vi.setConfig({ testTimeout: 20_000 });

vi.mock('../../core/api/ApiClient', async (importOriginal) => ({
  ApiError: (await importOriginal<typeof api>()).ApiError,
  addReaction: vi.fn(),
  removeReaction: vi.fn(),
  listReactionUsers: vi.fn(),
}));

const reaction = (emoji: string, count: number, mine = false): ReactionSummary => ({
  emoji_name: emoji,
  count,
  reacted_by_me: mine,
});

const names = (count: number) => Array.from({ length: count }, (_, index) => `user${index}#000${index}`);

beforeEach(() => {
  vi.clearAllMocks();
  signedInInChannel();
  useReactionUsersStore.setState({ users: {} });
  useReactionPickerStore.setState({ target: null });
  useClientStore.setState({ messages: [messageRecord('m1')] });
});

describe('reaction tooltip', () => {
  it.each([
    [undefined, 3, '👍 — наведите, чтобы увидеть кто'],
    [[], 3, '👍'],
    [names(1), 1, 'user0#0000 — 👍'],
    [names(8), 8, `${names(8).join(', ')} — 👍`],
    [names(10), 10, `${names(8).join(', ')} и ещё 2 — 👍`],
  ])('users %j of count %d read %s', (users, count, text) => {
    expect(reactionTooltip('👍', users, count)).toBe(text);
  });
});

describe('reaction row', () => {
  it('shows nothing when every reaction has count 0', () => {
    const { container } = render(
      <ReactionRow messageId="m1" channelId="c1" reactions={[reaction('👍', 0)]} />,
    );
    expect(container.innerHTML).toBe('');
  });

  it('lists counted reactions in order, marks the own one, and ends with the add button', () => {
    render(
      <ReactionRow
        messageId="m1"
        channelId="c1"
        reactions={[reaction('🔥', 2, true), reaction('👍', 0), reaction('😂', 1)]}
      />,
    );
    const buttons = screen.getAllByRole('button');
    expect(buttons.map((button) => [button.textContent, button.className])).toEqual([
      ['🔥 2', 'reaction-chip is-active'],
      ['😂 1', 'reaction-chip'],
      ['', 'reaction-chip reaction-add'],
    ]);
    fireEvent.click(screen.getByRole('button', { name: 'Добавить реакцию' }), { clientX: 40, clientY: 50 });
    expect(useReactionPickerStore.getState().target).toEqual({ x: 40, y: 50, messageId: 'm1' });
  });

  it('loads the users on the first hover only, and tries again on a later hover after a failure', async () => {
    vi.mocked(api.listReactionUsers)
      .mockRejectedValueOnce(new Error('сеть'))
      .mockResolvedValue([{ username: 'boris', discriminator: '0042' }]);
    render(<ReactionRow messageId="m1" channelId="c1" reactions={[reaction('👍', 1)]} />);
    const chip = screen.getByRole('button', { name: '👍 1' });
    fireEvent.mouseEnter(chip);
    await waitFor(() => expect(api.listReactionUsers).toHaveBeenCalledTimes(1));
    await act(async () => undefined);
    expect(chip.title).toBe('👍 — наведите, чтобы увидеть кто');
    fireEvent.mouseEnter(chip);
    await waitFor(() => expect(chip.title).toBe('boris#0042 — 👍'));
    fireEvent.mouseEnter(chip);
    expect(api.listReactionUsers).toHaveBeenCalledTimes(2);
    expect(api.listReactionUsers).toHaveBeenLastCalledWith('t1', 'c1', 'm1', '👍');
  });
});

describe('toggleReaction', () => {
  it('removes an own reaction, adds another, drops the cached users and keeps quiet on failure', async () => {
    useChannelViewStore.setState({ reactionsByMessage: { m1: [reaction('👍', 1, true)] } });
    useReactionUsersStore.setState({ users: { 'm1:👍': ['boris#0042'] } });
    vi.mocked(api.removeReaction).mockResolvedValue([]);
    await toggleReaction('m1', '👍');
    expect(api.removeReaction).toHaveBeenCalledWith('t1', 'c1', 'm1', '👍');
    expect(useChannelViewStore.getState().reactionsByMessage.m1).toEqual([]);
    expect(useReactionUsersStore.getState().users).toEqual({});

    vi.mocked(api.addReaction).mockRejectedValue(new Error('Нет прав'));
    await toggleReaction('m1', '👍');
    expect(api.addReaction).toHaveBeenCalledWith('t1', 'c1', 'm1', '👍');
    expect(useChannelViewStore.getState().reactionsByMessage.m1).toEqual([]);
    expect(useErrorBanner.getState().text).toBeNull();
  });
});

describe('a refused reaction', () => {
  const CAP = 'У сообщения может быть не больше 20 разных реакций';
  it.each([
    ['the service refuses in its words', new api.ApiError(CAP, 400), CAP],
    ['the service fails', new api.ApiError('Внутренняя ошибка сервиса', 500), null],
    ['the session has ended', new api.ApiError('Сессия истекла — войдите заново', 401), null],
    ['the connection is lost', new TypeError('Failed to fetch'), null],
  ])('shows the banner only when %s', async (_case, failure, shown) => {
    useErrorBanner.setState({ text: null });
    useChannelViewStore.setState({ reactionsByMessage: { m1: [] } });
    vi.mocked(api.addReaction).mockRejectedValue(failure);
    await toggleReaction('m1', '🎉');
    expect(useErrorBanner.getState().text).toBe(shown);
    expect(useChannelViewStore.getState().reactionsByMessage.m1).toEqual([]);
  });
});

describe('reaction picker', () => {
  it.each([
    [100, 200, 1280, 800, { left: 100, top: 200 }],
    [1200, 700, 1280, 800, { left: 936, top: 420 }],
  ])('opens at (%d, %d) in a %d×%d window at %j', (x, y, width, height, position) => {
    expect(reactionPickerPosition(x, y, width, height)).toEqual(position);
  });

  it('toggles the picked emoji on the message, records it as recent and closes', async () => {
    vi.mocked(api.addReaction).mockResolvedValue([reaction('🔥', 1, true)]);
    render(<ReactionPickerLayer />);
    act(() => openReactionPicker({ x: 10, y: 10, messageId: 'm1' }));
    fireEvent.click(await screen.findByRole('button', { name: '🔥' }, { timeout: 10_000 }));
    expect(useReactionPickerStore.getState().target).toBeNull();
    expect(recentEmojis()).toEqual(['🔥']);
    await waitFor(() =>
      expect(useChannelViewStore.getState().reactionsByMessage.m1).toEqual([reaction('🔥', 1, true)]),
    );
    expect(document.querySelector('.reaction-picker')).toBeNull();
  });

  it('offers no server emoji, and a click or right click beside it closes it without a reaction', async () => {
    useChannelViewStore.setState({
      serverEmojis: [{ id: 'e1', name: 'party', image_url: 'https://e.test/p' }],
    });
    render(<ReactionPickerLayer />);
    for (const close of [fireEvent.click, fireEvent.contextMenu]) {
      act(() => openReactionPicker({ x: 10, y: 10, messageId: 'm1' }));
      await screen.findByRole('dialog', { name: 'Добавить реакцию' }, { timeout: 10_000 });
      expect(screen.queryByText('Эмодзи сервера')).toBeNull();
      close(document.querySelector('.reaction-picker-overlay')!);
      expect(useReactionPickerStore.getState().target).toBeNull();
    }
    expect(api.addReaction).not.toHaveBeenCalled();
  });

  it('records the pick but sends nothing when the message has left the list', async () => {
    render(<ReactionPickerLayer />);
    act(() => openReactionPicker({ x: 10, y: 10, messageId: 'm1' }));
    const button = await screen.findByRole('button', { name: '👍' }, { timeout: 10_000 });
    act(() => useClientStore.setState({ messages: [] }));
    fireEvent.click(button);
    expect(api.addReaction).not.toHaveBeenCalled();
    expect(recentEmojis()).toEqual(['👍']);
  });
});
