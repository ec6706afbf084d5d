import { act, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { fakeService } from '../../core/api/fakeService';
import { useNotificationSettingsStore, useUnreadChannelsStore } from '../../core/notifications';
import { useClientStore } from '../../core/store/ClientStore';
import { channelRecord, resetServerStores, signedInWithServer } from '../testing/fixtures';
import { ChannelList } from './ChannelList';
import { useChannelPanelStore } from './channelPanelStore';

const channels = [
  channelRecord('general', 's1', {
    name: 'общий',
    slowmode_seconds: 300,
    is_nsfw: true,
    allowed_role_ids: ['r1'],
  }),
  channelRecord('cat', 's1', { name: 'Разное', channel_type: 'category' }),
  channelRecord('long', 's1', { name: 'очень-длинное-название-канала-тут' }),
  channelRecord('talk', 's1', { name: 'Болталка', channel_type: 'voice' }),
];

const service = fakeService();

const row = (id: string) => document.querySelector<HTMLElement>(`.channel-row[data-channel-id="${id}"]`)!;

function signIn(userId: string) {
  signedInWithServer(userId);
  useClientStore.setState({
    channels,
    activeChannelId: 'general',
    mentionCounts: [{ channel_id: 'general', count: 3 }],
  });
  useUnreadChannelsStore.setState({ channelIds: ['general', 'long'] });
}

beforeEach(() => {
  resetServerStores();
  useNotificationSettingsStore.setState({ mutes: {} });
  useChannelPanelStore.setState({
    collapsedCategoryIds: [],
    dialog: null,
    draggingId: null,
    dropTargetId: null,
  });
});

describe('channel list', () => {
  it('draws each row with its marks, and the settings button only for the owner', () => {
    signIn('u-owner');
    const { unmount } = render(<ChannelList />);
    expect(row('general').className).toBe('channel-row is-active is-unread');
    expect(row('general').querySelector('b')?.textContent).toBe('3');
    expect(row('general').querySelector('em')?.textContent).toBe('5м');
    expect(within(row('general')).getByText('18+')).toBeTruthy();
    expect(within(row('general')).getByLabelText('Приватный')).toBeTruthy();
    expect(within(row('long')).getByLabelText('Непрочитано')).toBeTruthy();
    expect(row('long').querySelector('.channel-name')?.textContent).toBe('очень-длинное-название-к…');
    expect(within(row('long')).getByRole('button', { name: /очень/ }).title).toBe(
      'очень-длинное-название-канала-тут',
    );
    expect(row('cat').className).toContain('is-category');
    expect(screen.getAllByRole('button', { name: 'Настройки канала' })).toHaveLength(4);
    unmount();
    signIn('u-member');
    render(<ChannelList />);
    expect(screen.queryByRole('button', { name: 'Настройки канала' })).toBeNull();
  });

  it('folds a category on click and keeps the fold in storage; a channel click opens it', () => {
    signIn('u-member');
    render(<ChannelList />);
    fireEvent.click(within(row('cat')).getByRole('button'));
    expect(row('long')).toBeNull();
    expect(row('talk')).toBeNull();
    expect(JSON.parse(localStorage.getItem('velmora_collapsed_categories') ?? '[]')).toEqual(['cat']);
    fireEvent.click(within(row('cat')).getByRole('button'));
    fireEvent.click(within(row('long')).getByRole('button'));
    expect(useClientStore.getState().activeChannelId).toBe('long');
    expect(useUnreadChannelsStore.getState().channelIds).toEqual(['general']);
  });

  it.each([
    [
      'owner',
      'u-owner',
      ['Изменить канал…', 'Отметить прочитанным', 'Заглушить канал…', 'Копировать ID канала'],
    ],
    ['member', 'u-member', ['Отметить прочитанным', 'Заглушить канал…', 'Копировать ID канала']],
  ])(
    'gives the %s a channel menu; marking read clears the count and the unread mark',
    (_who, userId, items) => {
      signIn(userId);
      render(<ChannelList />);
      fireEvent.contextMenu(row('cat'));
      expect(screen.queryAllByRole('menuitem')).toHaveLength(0);
      fireEvent.contextMenu(row('general'));
      expect(screen.getAllByRole('menuitem').map((item) => item.textContent)).toEqual(items);
      fireEvent.click(screen.getByRole('menuitem', { name: 'Отметить прочитанным' }));
      expect(useClientStore.getState().mentionCounts).toEqual([{ channel_id: 'general', count: 0 }]);
      expect(useUnreadChannelsStore.getState().channelIds).toEqual(['long']);
    },
  );

  it('mutes a channel from its menu for a chosen time and unmutes it from the same place', () => {
    signIn('u-member');
    render(<ChannelList />);
    const chooseFromMenu = (item: string) => {
      fireEvent.contextMenu(row('general'));
      fireEvent.click(screen.getByRole('menuitem', { name: 'Заглушить канал…' }));
      fireEvent.click(screen.getByRole('menuitem', { name: item }));
    };
    chooseFromMenu('До включения');
    expect(row('general').className).toContain('is-muted');
    expect(JSON.parse(localStorage.getItem('velmora_mutes')!)).toEqual({ general: 0 });

    fireEvent.contextMenu(row('general'));
    fireEvent.click(screen.getByRole('menuitem', { name: 'Настроить заглушение' }));
    expect(screen.getAllByRole('menuitem').map((item) => item.textContent)).toEqual([
      'Снять заглушение (до включения)',
    ]);
    fireEvent.click(screen.getByRole('menuitem'));
    expect(row('general').className).not.toContain('is-muted');
    expect(localStorage.getItem('velmora_mutes')).toBe('{}');
  });

  it('marks every channel of a muted server as muted', () => {
    signIn('u-member');
    useNotificationSettingsStore.setState({ mutes: { [channels[0]!.server_id]: 0 } });
    render(<ChannelList />);
    expect(row('general').className).toContain('is-muted');
    fireEvent.contextMenu(row('general'));
    expect(screen.getByRole('menuitem', { name: 'Настроить заглушение' })).toBeTruthy();
  });
});

describe('dragging rows', () => {
  const original = document.elementFromPoint;
  const listedIds = () =>
    [...document.querySelectorAll<HTMLElement>('.channel-row')].map((r) => r.dataset.channelId);

  beforeEach(() => {
    signIn('u-owner');
    render(<ChannelList />);
  });

  afterEach(() => {
    document.elementFromPoint = original;
  });

  /** Presses on one row, moves by `dy` with the pointer over another, releases, then clicks as a browser would. */
  function drag(fromId: string, overId: string, dy: number, pressOn: Element = row(fromId)) {
    document.elementFromPoint = () => row(overId);
    fireEvent.mouseDown(pressOn, { button: 0, clientY: 100 });
    act(() => void fireEvent.mouseMove(window, { clientX: 10, clientY: 100 + dy }));
    const duringDrag = [row(fromId).className, row(overId).className, document.body.style.userSelect];
    act(() => void fireEvent.mouseUp(window));
    fireEvent.click(within(row(fromId)).getAllByRole('button')[0]!);
    return duringDrag;
  }

  it('treats a 4 px wobble as a click that opens the channel', () => {
    drag('long', 'general', 4);
    expect(useClientStore.getState().activeChannelId).toBe('long');
    expect(listedIds()).toEqual(['general', 'cat', 'long', 'talk']);
    expect(service.requests).toHaveLength(0);
  });

  it('moves a row dropped on another, marks both meanwhile, and swallows the click that ends the drag', async () => {
    const duringDrag = drag('talk', 'general', -60);
    expect(duringDrag).toEqual([
      'channel-row is-dragging',
      'channel-row is-active is-unread is-drop-target',
      'none',
    ]);
    expect(listedIds()).toEqual(['talk', 'general', 'cat', 'long']);
    expect(document.querySelector('.is-dragging, .is-drop-target')).toBeNull();
    expect(document.body.style.userSelect).toBe('');
    expect(useClientStore.getState().activeChannelId).toBe('general');
    await waitFor(() => expect(service.requests).toHaveLength(4));
  });

  it('starts no drag from the settings button', () => {
    drag('talk', 'general', -60, within(row('talk')).getByRole('button', { name: 'Настройки канала' }));
    expect(listedIds()).toEqual(['general', 'cat', 'long', 'talk']);
    expect(service.requests).toHaveLength(0);
  });
});
