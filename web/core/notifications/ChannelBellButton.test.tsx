import { fireEvent, render, screen } from '@testing-library/react';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import type { Channel } from '../api/records';
import type { ContextMenuItem } from '../ui/ContextMenu';
import { useClientStore } from '../store/ClientStore';
import { ChannelBellButton } from './ChannelBellButton';
import { headerNotificationEntries } from './notificationMenus';
import { useNotificationSettingsStore, type NotificationSettingsState } from './notificationSettings';

const news = { id: 'c-news', server_id: 's-1', name: 'новости' } as Channel;
const NOW = new Date(2026, 11, 15, 10, 0).getTime();

beforeEach(() => {
  vi.spyOn(Date, 'now').mockReturnValue(NOW);
  useClientStore.setState({ channels: [news] });
  useNotificationSettingsStore.setState({
    mode: 'mentions',
    serverOverrides: {},
    channelOverrides: {},
    mutes: {},
  });
});

describe('the channel bell', () => {
  it.each<[string, Partial<NotificationSettingsState>, string, boolean]>([
    ['the global mode', {}, 'Уведомления канала: упоминания', false],
    [
      'a channel set to "none"',
      { channelOverrides: { 'c-news': 'none' } },
      'Уведомления канала: ничего',
      true,
    ],
    [
      'a channel muted without end',
      { mutes: { 'c-news': 0 } },
      'Канал заглушён до включения — нажмите, чтобы изменить',
      true,
    ],
    [
      'a muted server',
      { mutes: { 's-1': new Date(2026, 11, 15, 18, 30).getTime() } },
      'Канал заглушён до 18:30 — нажмите, чтобы изменить',
      true,
    ],
  ])('for %s', (_case, settings, label, crossed) => {
    useNotificationSettingsStore.setState(settings);
    const { container } = render(<ChannelBellButton channelId="c-news" />);
    expect(screen.getByRole('button', { name: label })).toBeTruthy();
    expect(container.querySelector('.lucide-bell-off') !== null).toBe(crossed);
  });

  it('opens the mute menu, and its choice mutes the channel', () => {
    render(<ChannelBellButton channelId="c-news" />);
    fireEvent.click(screen.getByRole('button', { name: 'Уведомления канала: упоминания' }));
    fireEvent.click(screen.getByRole('menuitem', { name: 'На 1 час' }));
    expect(useNotificationSettingsStore.getState().mutes).toEqual({ 'c-news': NOW + 3_600_000 });
    expect(
      screen.getByRole('button', { name: 'Канал заглушён до 11:00 — нажмите, чтобы изменить' }),
    ).toBeTruthy();
  });
});

describe('the header menu’s notification entries', () => {
  const labels = (entries: ReturnType<typeof headerNotificationEntries>) =>
    entries.map((entry) => (entry as ContextMenuItem).label);

  it('cycles the channel and the server, and unmutes a muted server at once', () => {
    const openServerMenu = vi.fn();
    const [channelEntry, serverEntry, muteEntry] = headerNotificationEntries(
      'c-news',
      's-1',
      openServerMenu,
    ) as ContextMenuItem[];
    channelEntry!.onSelect();
    serverEntry!.onSelect();
    muteEntry!.onSelect();
    expect(openServerMenu).toHaveBeenCalled();
    useNotificationSettingsStore.setState({ mutes: { 's-1': 0 } });
    const entries = headerNotificationEntries('c-news', 's-1', openServerMenu);
    expect(labels(entries)).toEqual([
      'Уведомления канала: ничего',
      'Уведомления сервера: ничего',
      'Снять заглушение сервера',
    ]);
    (entries[2] as ContextMenuItem).onSelect();
    expect(useNotificationSettingsStore.getState().mutes).toEqual({});
  });
});
