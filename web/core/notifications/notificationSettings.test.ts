import { beforeEach, describe, expect, it, vi } from 'vitest';
import type { Channel } from '../api/records';
import { useClientStore } from '../store/ClientStore';
import { muteLabel } from './mutes';
import {
  channelMode,
  cycleChannelOverride,
  cycleServerOverride,
  muteMenuFor,
  serverModeOf,
  setGlobalMode,
  useNotificationSettingsStore,
} from './notificationSettings';
import { ensureNotificationPermission } from './notificationPermission';

vi.mock('./notificationPermission', () => ({ ensureNotificationPermission: vi.fn() }));

const channel = { id: 'c-news', server_id: 's-1', name: 'новости' } as Channel;

beforeEach(() => {
  vi.clearAllMocks();
  useNotificationSettingsStore.setState({
    mode: 'mentions',
    serverOverrides: {},
    channelOverrides: {},
    mutes: {},
  });
  useClientStore.setState({ channels: [channel] });
});

describe('modes and overrides', () => {
  it('cycles a channel from the global "mentions" through "none" and "all" back, keeping its override', () => {
    const seen = [1, 2, 3].map(() => {
      cycleChannelOverride('c-news');
      return channelMode('c-news');
    });
    expect(seen).toEqual(['none', 'all', 'mentions']);
    expect(JSON.parse(localStorage.getItem('velmora_channel_notification_overrides')!)).toEqual({
      'c-news': 'mentions',
    });
  });

  it('starts a channel’s cycle from its server’s mode, and a server’s from the global mode', () => {
    setGlobalMode('all');
    cycleServerOverride('S-1');
    expect(serverModeOf('s-1')).toBe('mentions');
    cycleChannelOverride('c-news');
    expect(channelMode('c-news')).toBe('none');
    expect(JSON.parse(localStorage.getItem('velmora_server_notification_overrides')!)).toEqual({
      'S-1': 'mentions',
    });
  });

  it.each([
    ['all', 1],
    ['mentions', 1],
    ['none', 0],
  ] as const)('setting the global mode "%s" asks for the permission %i time(s)', (mode, asks) => {
    setGlobalMode(mode);
    expect(localStorage.getItem('velmora_notification_mode')).toBe(mode);
    expect(ensureNotificationPermission).toHaveBeenCalledTimes(asks);
  });
});

describe('mute labels and menu', () => {
  it.each([
    [0, 'до включения'],
    [new Date(2026, 11, 15, 9, 5).getTime(), 'до 09:05'],
    [new Date(2026, 11, 15, 23, 45).getTime(), 'до 23:45'],
  ])('labels the end %i as "%s"', (end, label) => {
    expect(muteLabel(end)).toBe(label);
  });

  it('offers the durations for an id that is not muted and only the unmute for one that is', () => {
    expect(muteMenuFor('c-news').map((entry) => ('label' in entry ? entry.label : '-'))).toEqual([
      'На 15 минут',
      'На 1 час',
      'На 3 часа',
      'На 8 часов',
      'На 24 часа',
      'До включения',
    ]);
    const [, oneHour] = muteMenuFor('c-news');
    vi.spyOn(Date, 'now').mockReturnValue(new Date(2026, 11, 15, 10, 0).getTime());
    if (oneHour && 'onSelect' in oneHour) oneHour.onSelect();
    expect(muteMenuFor('c-news').map((entry) => ('label' in entry ? entry.label : '-'))).toEqual([
      'Снять заглушение (до 11:00)',
    ]);
  });
});
