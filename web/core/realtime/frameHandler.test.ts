import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { listFriendRequests, listMessages, listPinnedMessages, mentionCounts } from '../api/ApiClient';
import type { FriendRequest, Message, PinnedMessage, Server, User } from '../api/records';
import { useErrorBanner } from '../notices/errorBanner';
import { useClientStore } from '../store/ClientStore';
import { installRealtimeEffects } from './effects';
import { fetchChannelMessages } from './channelMessages';
import { fetchChannelPins } from './channelPins';
import { handleFrame } from './frameHandler';
import { trackLiveMessages } from './liveMessages';
import { useFriendRequestsStore } from './stores/friendRequests';
import { useOpenProfileStore } from '../userProfile/userProfileStore';
import { usePinsStore } from './stores/pins';
import { usePresenceStore } from '../presence/userPresenceStore';
import { startTypingSweep, typingUsers, useTypingStore } from '../presence/typingStore';
import { useUnreadChannelsStore } from '../notifications/unreadChannels';
import { onUserVerified } from './userVerified';

vi.mock('../api/ApiClient', async (importOriginal) => ({
  ...(await importOriginal<typeof import('../api/ApiClient')>()),
  listFriendRequests: vi.fn(),
  listMessages: vi.fn(),
  listPinnedMessages: vi.fn(),
  mentionCounts: vi.fn(),
}));

const CONNECTION_TOKEN = 'connection-token';
const ME = 'u-me';
const ACTIVE = 'c-active';
const OTHER = 'c-other';

function message(id: string, fields: Partial<Message> = {}): Message {
  return {
    id,
    channel_id: ACTIVE,
    author_id: 'u-ann',
    reply_to_message_id: null,
    content: `text ${id}`,
    system_kind: null,
    attachments: [],
    created_at: '2026-12-15T10:00:00Z',
    updated_at: null,
    deleted_at: null,
    ...fields,
  };
}

function pin(messageId: string, channelId = ACTIVE): PinnedMessage {
  const {
    id: _id,
    channel_id,
    author_id,
    reply_to_message_id,
    content,
    created_at,
    updated_at,
  } = message(messageId);
  return {
    message_id: messageId,
    channel_id: channelId,
    author_id,
    reply_to_message_id,
    content,
    created_at,
    updated_at,
  };
}

const user = { id: ME, username: 'me', discriminator: '0001', verified: false } as User;
const server = (id: string) => ({ id, name: id, verified: false }) as Server;

const send = (op: string, d: unknown) => handleFrame(JSON.stringify({ op, d }), CONNECTION_TOKEN);

const effects = {
  playSound: vi.fn(),
  showDesktopNotification: vi.fn(),
  notifyNewMessage: vi.fn(),
  addUnreadChannel: vi.fn(),
};
let uninstall: () => void = () => undefined;

beforeEach(() => {
  vi.clearAllMocks();
  vi.mocked(mentionCounts).mockResolvedValue([{ channel_id: OTHER, count: 3 }]);
  vi.mocked(listFriendRequests).mockResolvedValue([]);
  uninstall = installRealtimeEffects(effects);
  useClientStore.setState({
    session: { accessToken: 'current-token', refreshToken: 'r' },
    user,
    activeChannelId: ACTIVE,
    messages: [message('m1'), message('m2')],
    servers: [server('s1'), server('s2')],
    mentionCounts: [],
  });
  usePinsStore.setState({ pins: [pin('m1')] });
  usePresenceStore.setState({ presence: { 'u-dnd': 'dnd' }, activities: {} });
  useTypingStore.setState({ table: {} });
  useOpenProfileStore.setState({ profile: null });
  useFriendRequestsStore.setState({ requests: [] });
  useUnreadChannelsStore.setState({ channelIds: [] });
});

afterEach(() => {
  uninstall();
  vi.useRealTimers();
});

const ids = () => useClientStore.getState().messages.map((m) => m.id);
const pinIds = () => usePinsStore.getState().pins.map((p) => p.message_id);

describe('message frames for the active channel', () => {
  it('appends a new message, announces it and reloads mention counts with the connection token', async () => {
    useClientStore.setState({ session: { accessToken: CONNECTION_TOKEN, refreshToken: 'r' } });
    const created = message('m3');
    send('message.create', { message: created });
    expect(ids()).toEqual(['m1', 'm2', 'm3']);
    expect(effects.notifyNewMessage).toHaveBeenCalledWith(created);
    expect(mentionCounts).toHaveBeenCalledWith(CONNECTION_TOKEN);
    await vi.waitFor(() =>
      expect(useClientStore.getState().mentionCounts).toEqual([{ channel_id: OTHER, count: 3 }]),
    );
  });

  it('does not announce the signed-in user’s own message', () => {
    send('message.create', { message: message('m3', { author_id: ME.toUpperCase() }) });
    expect(ids()).toEqual(['m1', 'm2', 'm3']);
    expect(effects.notifyNewMessage).not.toHaveBeenCalled();
  });

  it('ignores a create whose id is already listed', () => {
    const before = useClientStore.getState().messages;
    send('message.create', { message: message('M2', { content: 'again' }) });
    expect(useClientStore.getState().messages).toBe(before);
    expect(effects.notifyNewMessage).not.toHaveBeenCalled();
    expect(mentionCounts).not.toHaveBeenCalled();
  });

  it('replaces an edited message and its pin text', () => {
    send('message.update', {
      message: message('m1', { content: 'edited', updated_at: '2026-12-15T11:00:00Z' }),
    });
    expect(useClientStore.getState().messages[0]!.content).toBe('edited');
    expect(usePinsStore.getState().pins[0]).toMatchObject({
      content: 'edited',
      updated_at: '2026-12-15T11:00:00Z',
    });
  });

  it('removes a deleted message and its pin', () => {
    send('message.delete', { message: { id: 'm1', channel_id: ACTIVE } });
    expect(ids()).toEqual(['m2']);
    expect(pinIds()).toEqual([]);
  });

  it('judges against the channel active when the frame arrives', () => {
    useClientStore.setState({ activeChannelId: OTHER, messages: [] });
    send('message.create', { message: message('m9', { channel_id: OTHER }) });
    expect(ids()).toEqual(['m9']);
    expect(effects.addUnreadChannel).not.toHaveBeenCalled();
  });
});

describe('message frames for another channel', () => {
  it('a create marks the channel unread even from the user, hands it to the new-message rule and reloads counts', () => {
    const own = message('m5', { channel_id: OTHER, author_id: ME });
    send('message.create', { message: own });
    expect(effects.addUnreadChannel).toHaveBeenCalledWith(OTHER);
    expect(effects.notifyNewMessage).toHaveBeenCalledWith(own);
    expect(mentionCounts).toHaveBeenCalledWith(CONNECTION_TOKEN);
    expect(ids()).toEqual(['m1', 'm2']);
  });

  it.each([
    ['message.update', message('m1', { channel_id: OTHER, content: 'x' })],
    ['message.delete', { id: 'm1', channel_id: OTHER }],
  ])('%s changes nothing, not even the unread channels', (op, payload) => {
    const before = { messages: useClientStore.getState().messages, pins: usePinsStore.getState().pins };
    send(op, { message: payload });
    expect(useClientStore.getState().messages).toBe(before.messages);
    expect(usePinsStore.getState().pins).toBe(before.pins);
    expect(effects.addUnreadChannel).not.toHaveBeenCalled();
    expect(mentionCounts).not.toHaveBeenCalled();
  });

  it('the default unread list keeps a channel once and persists it', () => {
    uninstall();
    send('message.create', { message: message('m5', { channel_id: OTHER }) });
    send('message.create', { message: message('m6', { channel_id: OTHER.toUpperCase() }) });
    expect(useUnreadChannelsStore.getState().channelIds).toEqual([OTHER]);
    expect(localStorage.getItem('velmora_unread_channels')).toBe(JSON.stringify([OTHER]));
  });
});

describe('pins', () => {
  it.each([
    [
      'a new pin of the active channel goes first',
      'message.pin',
      { pinned_message: pin('m2') },
      ['m2', 'm1'],
    ],
    ['a pin already held is kept once', 'message.pin', { pinned_message: pin('m1') }, ['m1']],
    ['a pin of another channel is dropped', 'message.pin', { pinned_message: pin('m2', OTHER) }, ['m1']],
    ['unpin removes the pin', 'message.unpin', { channel_id: ACTIVE, message_id: 'm1' }, []],
    [
      'unpin for another channel is dropped',
      'message.unpin',
      { channel_id: OTHER, message_id: 'm1' },
      ['m1'],
    ],
  ])('%s', (_name, op, d, expected) => {
    send(op, d);
    expect(pinIds()).toEqual(expected);
  });
});

describe('verification', () => {
  it('user.verified reaches the features that listen, the open profile and the own user', () => {
    const heard: [string, boolean][] = [];
    const stopListening = onUserVerified((userId, verified) => heard.push([userId, verified]));
    useOpenProfileStore.setState({ profile: { ...user } });
    send('user.verified', { user_id: ME, verified: true });
    expect(useClientStore.getState().user?.verified).toBe(true);
    expect(useOpenProfileStore.getState().profile?.verified).toBe(true);

    send('user.verified', { user_id: 'u-bob', verified: true });
    stopListening();
    expect(heard).toEqual([
      [ME, true],
      ['u-bob', true],
    ]);
  });

  it('server.verified sets the flag of that server only', () => {
    send('server.verified', { server_id: 's2', verified: true });
    expect(useClientStore.getState().servers.map((s) => s.verified)).toEqual([false, true]);
  });
});

describe('presence', () => {
  const presence = () => usePresenceStore.getState().presence;
  const activity = (userId: string) => usePresenceStore.getState().activities[userId];

  it.each([
    ['online keeps a stored "dnd"', { user_id: 'u-dnd', online: true }, { 'u-dnd': 'dnd' }],
    [
      'online stores "online" for a new user',
      { user_id: 'u-new', online: true },
      { 'u-dnd': 'dnd', 'u-new': 'online' },
    ],
    ['offline removes the user whatever the status', { user_id: 'u-dnd', online: false }, {}],
  ])('presence.online: %s', (_name, d, expected) => {
    send('presence.online', d);
    expect(presence()).toEqual(expected);
  });

  it('presence.update without a status keeps the entry’s status and leaves the presence table alone', () => {
    send('presence.update', {
      user_id: 'u-dnd',
      activity_name: 'Factorio',
      streaming: false,
      status: 'idle',
    });
    send('presence.update', { user_id: 'u-dnd', activity_name: null, streaming: true });
    expect(activity('u-dnd')).toEqual({ activityName: null, streaming: true, status: 'idle' });
    expect(presence()).toEqual({ 'u-dnd': 'idle' });
  });

  it('presence.update with "offline" removes the user from the presence table', () => {
    send('presence.update', { user_id: 'u-dnd', activity_name: null, streaming: false, status: 'offline' });
    expect(presence()).toEqual({});
    expect(activity('u-dnd')?.status).toBe('offline');
  });
});

describe('typing', () => {
  it('a second frame moves the expiry; the sweep drops expired entries and empty channels', () => {
    vi.useFakeTimers({ now: 0 });
    const stopSweep = startTypingSweep();
    const typing = { channel_id: ACTIVE, user_id: 'u-ann', username: 'ann' };
    send('typing.start', typing);
    vi.advanceTimersByTime(5000);
    send('typing.start', typing);
    const table = useTypingStore.getState().table;
    vi.advanceTimersByTime(5000);
    expect(useTypingStore.getState().table).toBe(table);
    expect(table[ACTIVE]?.['u-ann']).toEqual({ username: 'ann', expiresAt: 13000 });
    vi.advanceTimersByTime(3000);
    expect(useTypingStore.getState().table).toEqual({});
    stopSweep();
  });

  it('meets ids in any letter case in one entry, and leaves out the own user in any case', () => {
    send('typing.start', { channel_id: ACTIVE.toUpperCase(), user_id: 'U-ANN', username: 'ann' });
    send('typing.start', { channel_id: ACTIVE, user_id: 'u-ann', username: 'ann' });
    send('typing.start', { channel_id: ACTIVE, user_id: ME.toUpperCase(), username: 'me' });
    const table = useTypingStore.getState().table;
    expect(typingUsers(table, ACTIVE.toUpperCase(), ME, Date.now())).toEqual([
      { userId: 'u-ann', username: 'ann' },
    ]);
  });
});

describe('friend requests', () => {
  it('reload the requests with the current token, play the sound and show the notice and notification', async () => {
    const requests = [{ id: 'fr1' } as FriendRequest];
    vi.mocked(listFriendRequests).mockResolvedValue(requests);
    send('friend.request', { from_username: 'ann', from_discriminator: '0042' });
    const text = 'ann#0042 хочет добавить вас в друзья';
    expect(listFriendRequests).toHaveBeenCalledWith('current-token');
    expect(effects.playSound).toHaveBeenCalledWith('friend-request');
    expect(useErrorBanner.getState().text).toBe(text);
    const notification = effects.showDesktopNotification.mock.calls[0]![0];
    expect(notification).toMatchObject({
      title: 'Заявка в друзья',
      body: text,
      tag: 'velmora:friend-request',
    });
    notification.onClick();
    expect(useClientStore.getState().activeZone).toBe('home');
    await vi.waitFor(() => expect(useFriendRequestsStore.getState().requests).toBe(requests));
  });

  it('keep the old list when the reload fails', async () => {
    const old = [{ id: 'old' } as FriendRequest];
    useFriendRequestsStore.setState({ requests: old });
    vi.mocked(listFriendRequests).mockRejectedValue(new Error('offline'));
    send('friend.request', { from_username: 'ann', from_discriminator: 7 });
    await Promise.resolve();
    expect(useFriendRequestsStore.getState().requests).toBe(old);
    expect(effects.playSound).toHaveBeenCalledWith('friend-request');
  });
});

describe('reloads answered after the session changed', () => {
  it.each([
    ['signed out', null],
    ['token replaced', { accessToken: 'next-token', refreshToken: 'r2' }],
  ])('are dropped: %s', async (_case, nextSession) => {
    useClientStore.setState({ session: { accessToken: CONNECTION_TOKEN, refreshToken: 'r' } });
    let answerCounts!: (counts: { channel_id: string; count: number }[]) => void;
    let answerRequests!: (requests: FriendRequest[]) => void;
    vi.mocked(mentionCounts).mockReturnValue(new Promise((resolve) => (answerCounts = resolve)));
    vi.mocked(listFriendRequests).mockReturnValue(new Promise((resolve) => (answerRequests = resolve)));
    send('message.create', { message: message('m5', { channel_id: OTHER }) });
    send('friend.request', { from_username: 'ann', from_discriminator: '0042' });
    useClientStore.setState({ session: nextSession });
    answerCounts([{ channel_id: OTHER, count: 9 }]);
    answerRequests([{ id: 'fr-old' } as FriendRequest]);
    await new Promise((resolve) => setTimeout(resolve, 0));
    expect(useClientStore.getState().mentionCounts).toEqual([]);
    expect(useFriendRequestsStore.getState().requests).toEqual([]);
  });
});

describe('mention counts reloaded for a burst of messages', () => {
  it('keep the answer to the last request when an earlier one answers after it', async () => {
    useClientStore.setState({ session: { accessToken: CONNECTION_TOKEN, refreshToken: 'r' } });
    const answers: ((counts: { channel_id: string; count: number }[]) => void)[] = [];
    vi.mocked(mentionCounts).mockImplementation(() => new Promise((resolve) => answers.push(resolve)));
    send('message.create', { message: message('m5', { channel_id: OTHER }) });
    send('message.create', { message: message('m6', { channel_id: OTHER }) });
    answers[1]?.([{ channel_id: OTHER, count: 2 }]);
    answers[0]?.([{ channel_id: OTHER, count: 1 }]);
    await new Promise((resolve) => setTimeout(resolve, 0));
    expect(useClientStore.getState().mentionCounts).toEqual([{ channel_id: OTHER, count: 2 }]);
  });
});

describe('frames that are ignored', () => {
  it.each([
    ['not JSON', '{op'],
    ['not text', new Blob(['{}'])],
    ['no d', JSON.stringify({ op: 'message.create' })],
    ['a message frame without message', JSON.stringify({ op: 'message.create', d: {} })],
    [
      'a message without id',
      JSON.stringify({ op: 'message.create', d: { message: { channel_id: ACTIVE } } }),
    ],
    [
      'a create without content',
      JSON.stringify({
        op: 'message.create',
        d: { message: { id: 'x', channel_id: ACTIVE, author_id: 'a' } },
      }),
    ],
    [
      'a create whose reply target is no id',
      JSON.stringify({ op: 'message.create', d: { message: { ...message('x'), reply_to_message_id: 5 } } }),
    ],
    [
      'an update whose attachments are no list',
      JSON.stringify({ op: 'message.update', d: { message: { ...message('m1'), attachments: 'a.png' } } }),
    ],
    [
      'a create with an attachment lacking its type',
      JSON.stringify({
        op: 'message.create',
        d: {
          message: { ...message('x'), attachments: [{ id: 'a', file_name: 'a', storage_url: 'https://a' }] },
        },
      }),
    ],
    ['a pin without its record', JSON.stringify({ op: 'message.pin', d: {} })],
    [
      'presence with a string flag',
      JSON.stringify({ op: 'presence.online', d: { user_id: 'u', online: 'yes' } }),
    ],
    [
      'typing without a user',
      JSON.stringify({ op: 'typing.start', d: { channel_id: ACTIVE, username: 'x' } }),
    ],
    ['an unknown op', JSON.stringify({ op: 'message.react', d: { message: message('m7') } })],
  ])('%s', (_name, data) => {
    const before = {
      messages: useClientStore.getState().messages,
      pins: usePinsStore.getState().pins,
      presence: usePresenceStore.getState().presence,
      typing: useTypingStore.getState().table,
    };
    expect(() => handleFrame(data, CONNECTION_TOKEN)).not.toThrow();
    expect(useClientStore.getState().messages).toBe(before.messages);
    expect(usePinsStore.getState().pins).toBe(before.pins);
    expect(usePresenceStore.getState().presence).toBe(before.presence);
    expect(useTypingStore.getState().table).toBe(before.typing);
    expect(Object.values(effects).every((effect) => effect.mock.calls.length === 0)).toBe(true);
  });
});

describe('frames during a channel load', () => {
  it('wait for the load of the channel just opened instead of joining the previous channel’s list', () => {
    useClientStore.setState({ activeChannelId: OTHER });
    const tracking = trackLiveMessages(OTHER);
    const created = message('n1', { channel_id: OTHER });
    send('message.create', { message: created });
    expect(ids()).toEqual(['m1', 'm2']);
    expect(effects.notifyNewMessage).toHaveBeenCalledWith(created);
    expect(tracking.merge([]).map((m) => m.id)).toEqual(['n1']);
  });

  it('are replayed onto the loaded list, de-duplicated by id', () => {
    useClientStore.setState({ activeChannelId: OTHER });
    const tracking = trackLiveMessages(OTHER);
    send('message.create', { message: message('n3', { channel_id: OTHER }) });
    send('message.create', { message: message('n2', { channel_id: OTHER }) });
    send('message.update', { message: message('n1', { channel_id: OTHER, content: 'edited' }) });
    send('message.delete', { message: { id: 'n0', channel_id: OTHER } });
    const loaded = ['n0', 'n1', 'n2'].map((id) => message(id, { channel_id: OTHER }));
    const merged = tracking.merge(loaded);
    expect(merged.map((m) => m.id)).toEqual(['n1', 'n2', 'n3']);
    expect(merged[0]!.content).toBe('edited');
  });

  it('belong only to the channel being loaded, and stop after the merge', () => {
    const tracking = trackLiveMessages(OTHER);
    send('message.create', { message: message('m3') });
    expect(tracking.merge([]).map((m) => m.id)).toEqual([]);
    useClientStore.setState({ activeChannelId: OTHER });
    send('message.create', { message: message('n4', { channel_id: OTHER }) });
    expect(tracking.merge([]).map((m) => m.id)).toEqual([]);
  });

  it('reach the channel load’s answer, which the service gives newest first', async () => {
    useClientStore.setState({ activeChannelId: OTHER });
    let answer: (messages: Message[]) => void = () => undefined;
    vi.mocked(listMessages).mockReturnValue(new Promise((resolve) => (answer = resolve)));
    const loading = fetchChannelMessages('t', OTHER);
    send('message.create', { message: message('n3', { channel_id: OTHER }) });
    answer(['n2', 'n1'].map((id) => message(id, { channel_id: OTHER })));
    expect((await loading).map((m) => m.id)).toEqual(['n1', 'n2', 'n3']);
  });
});

describe('pin frames during a pins load', () => {
  function loadPinsOf(channelId: string) {
    let answer: (pins: PinnedMessage[]) => void = () => undefined;
    vi.mocked(listPinnedMessages).mockReturnValue(new Promise((resolve) => (answer = resolve)));
    const loading = fetchChannelPins('t', channelId);
    return { answer, loading };
  }

  const sendPinChanges = (channelId: string) => {
    send('message.pin', { pinned_message: pin('p3', channelId) });
    send('message.unpin', { channel_id: channelId, message_id: 'p1' });
    send('message.update', { message: message('p2', { channel_id: channelId, content: 'edited' }) });
    send('message.delete', { message: { id: 'p0', channel_id: channelId } });
  };

  it('wait for the load of the channel just opened instead of joining the previous channel’s pins', async () => {
    useClientStore.setState({ activeChannelId: OTHER });
    const { answer, loading } = loadPinsOf(OTHER);
    sendPinChanges(OTHER);
    expect(pinIds()).toEqual(['m1']);
    answer(['p0', 'p1', 'p2'].map((id) => pin(id, OTHER)));
    expect((await loading).map((p) => [p.message_id, p.content])).toEqual([
      ['p3', 'text p3'],
      ['p2', 'edited'],
    ]);
  });

  it.each([
    ['the channel’s own pins', [pin('p0'), pin('p1'), pin('p2')], ['p3', 'p2']],
    ['no pins', [], ['p3']],
  ])('show at once over %s, and reach a reload answered from before them', async (_case, shown, expected) => {
    usePinsStore.setState({ pins: shown });
    const { answer, loading } = loadPinsOf(ACTIVE);
    sendPinChanges(ACTIVE);
    expect(pinIds()).toEqual(expected);
    answer(['p0', 'p1', 'p2'].map((id) => pin(id)));
    expect((await loading).map((p) => p.message_id)).toEqual(['p3', 'p2']);
  });

  it('belong only to the channel being loaded', async () => {
    const { answer, loading } = loadPinsOf(OTHER);
    send('message.pin', { pinned_message: pin('p3') });
    answer([]);
    expect(await loading).toEqual([]);
  });
});
