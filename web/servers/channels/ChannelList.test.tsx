import { fireEvent, render, screen, within } from '@testing-library/react';
import { beforeEach, describe, expect, it } from 'vitest';
import { useUnreadChannelsStore } from '../../core/realtime/stores/unreadChannels';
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
    ['owner', 'u-owner', ['Изменить канал…', 'Отметить прочитанным', 'Копировать ID канала']],
    ['member', 'u-member', ['Отметить прочитанным', 'Копировать ID канала']],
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
});
