import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { Channel, Message, User } from '../api/records';
import { handleFrame } from './frameHandler';
import { useClientStore } from '../store/ClientStore';
import { notifyNewMessage } from '../notifications/newMessage';
import { showDesktopNotification } from '../notifications/desktopNotification';
import { mute, startMuteSweep, useNotificationSettingsStore } from '../notifications/notificationSettings';
import { playSound } from '../notifications/soundPlayer';
import { useUnreadChannelsStore } from '../notifications/unreadChannels';

vi.mock('../notifications/soundPlayer', () => ({ playSound: vi.fn() }));
vi.mock('../notifications/desktopNotification', () => ({ showDesktopNotification: vi.fn() }));
vi.mock('../api/ApiClient', async (importOriginal) => ({
  ...(await importOriginal<typeof import('../api/ApiClient')>()),
  listFriendRequests: vi.fn().mockResolvedValue([]),
  mentionCounts: vi.fn().mockResolvedValue([]),
}));

const news = { id: 'c-news', server_id: 's-1', name: 'новости' } as Channel;
const message = {
  id: 'm1',
  channel_id: 'c-news',
  author_id: 'u-bob',
  content: 'hello',
  attachments: [],
} as unknown as Message;

beforeEach(() => {
  vi.clearAllMocks();
  useNotificationSettingsStore.setState({
    mode: 'all',
    serverOverrides: {},
    channelOverrides: {},
    mutes: {},
  });
  useClientStore.setState({
    session: { accessToken: 't', refreshToken: 'r' },
    user: { id: 'u-me', username: 'anna' } as User,
    presenceStatus: 'online',
    channels: [news],
    activeChannelId: 'c-general',
    messages: [],
  });
  useUnreadChannelsStore.setState({ channelIds: ['c-news'] });
});

afterEach(() => vi.useRealTimers());

describe('the new-message notification', () => {
  it('plays the sound, and its click opens the channel and takes it off the unread list', () => {
    notifyNewMessage(message);
    expect(playSound).toHaveBeenCalledWith('message');
    vi.mocked(showDesktopNotification).mock.calls[0]![0].onClick();
    expect(useClientStore.getState().activeChannelId).toBe('c-news');
    expect(useUnreadChannelsStore.getState().channelIds).toEqual([]);
  });

  it('in "dnd" stays quiet for a message, while a friend request still sounds and shows', () => {
    useClientStore.setState({ presenceStatus: 'dnd' });
    handleFrame(JSON.stringify({ op: 'message.create', d: { message } }), 't');
    expect(playSound).not.toHaveBeenCalled();
    handleFrame(
      JSON.stringify({ op: 'friend.request', d: { from_username: 'bob', from_discriminator: '0420' } }),
      't',
    );
    expect(playSound).toHaveBeenCalledWith('friend-request');
    expect(showDesktopNotification).toHaveBeenCalledWith(
      expect.objectContaining({ title: 'Заявка в друзья', body: 'bob#0420 хочет добавить вас в друзья' }),
    );
  });

  it('is back after a 15-minute mute ends by itself, and the sweep then drops the mute from storage', () => {
    vi.useFakeTimers({ now: Date.UTC(2026, 11, 15, 12, 0) });
    const stopSweep = startMuteSweep();
    mute('c-news', 15 * 60_000);
    notifyNewMessage(message);
    expect(playSound).not.toHaveBeenCalled();

    vi.setSystemTime(Date.UTC(2026, 11, 15, 12, 15));
    notifyNewMessage(message);
    expect(playSound).toHaveBeenCalledTimes(1);
    expect(localStorage.getItem('velmora_mutes')).toContain('c-news');

    vi.advanceTimersByTime(60_000);
    expect(localStorage.getItem('velmora_mutes')).toBe('{}');
    expect(useNotificationSettingsStore.getState().mutes).toEqual({});
    stopSweep();
  });

  it('leaves the mute table untouched by a sweep that finds nothing ended', () => {
    vi.useFakeTimers({ now: Date.UTC(2026, 11, 15, 12, 0) });
    const stopSweep = startMuteSweep();
    mute('c-news', 0);
    const before = useNotificationSettingsStore.getState().mutes;
    vi.advanceTimersByTime(120_000);
    expect(useNotificationSettingsStore.getState().mutes).toBe(before);
    stopSweep();
  });
});
