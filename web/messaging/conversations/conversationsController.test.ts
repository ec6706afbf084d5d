import { beforeEach, describe, expect, it, vi } from 'vitest';
import * as api from '../../core/api/ApiClient';
import type { DmMessage } from '../../core/api/records';
import { installOpenConversation } from '../../core/realtime/openConversation';
import { installRealtimeEffects } from '../../core/realtime/effects';
import { handleFrame } from '../../core/realtime/frameHandler';
import { useUnreadChannelsStore } from '../../core/notifications/unreadChannels';
import { useClientStore } from '../../core/store/ClientStore';
import { dmMessage, dmRecord, signedInAtHome } from '../home/testing';
import {
  closeConversation,
  createGroupConversation,
  deliverLiveMessage,
  openConversation,
  openDirectMessage,
  sendDraft,
  setDraft,
} from './conversationsController';
import { useConversationsStore } from './conversationsStore';

vi.mock('../../core/api/ApiClient', () => ({
  openDm: vi.fn(),
  listDmMessages: vi.fn(),
  sendDmMessage: vi.fn(),
  createGroupDm: vi.fn(),
  mentionCounts: vi.fn(() => Promise.resolve([])),
}));

const messageIds = () => useConversationsStore.getState().messages.map((message) => message.id);

function deferred<T>() {
  let resolve!: (value: T) => void;
  const promise = new Promise<T>((done) => (resolve = done));
  return { promise, resolve };
}

beforeEach(() => {
  vi.clearAllMocks();
  signedInAtHome();
});

describe('opening', () => {
  it('opens the conversation with a friend first in the list, oldest message first, in the home zone', async () => {
    useClientStore.setState({ activeZone: 'server' });
    useConversationsStore.setState({
      conversations: [dmRecord('d0'), dmRecord('D1', 'boris', { friend_username: 'старое' })],
    });
    useUnreadChannelsStore.setState({ channelIds: ['d1', 'd0'] });
    vi.mocked(api.openDm).mockResolvedValue(dmRecord('d1'));
    vi.mocked(api.listDmMessages).mockResolvedValue([dmMessage('m2'), dmMessage('m1')]);

    expect(await openDirectMessage('boris')).toBe(true);

    const state = useConversationsStore.getState();
    expect(state.conversations.map((dm) => [dm.id, dm.friend_username])).toEqual([
      ['d1', 'boris'],
      ['d0', 'boris'],
    ]);
    expect(state.open?.id).toBe('d1');
    expect(messageIds()).toEqual(['m1', 'm2']);
    expect(useClientStore.getState().activeZone).toBe('home');
    expect(useUnreadChannelsStore.getState().channelIds).toEqual(['d0']);
  });

  it('answers false and stays where it was when the service refuses', async () => {
    useClientStore.setState({ activeZone: 'server' });
    vi.mocked(api.openDm).mockRejectedValue(new Error('Написать можно только другу'));
    expect(await openDirectMessage('stranger')).toBe(false);
    expect(useClientStore.getState().activeZone).toBe('server');
    expect(useConversationsStore.getState().open).toBeNull();
  });

  it('drops the messages of a conversation the user has already left', async () => {
    const slow = deferred<DmMessage[]>();
    vi.mocked(api.listDmMessages)
      .mockReturnValueOnce(slow.promise)
      .mockResolvedValueOnce([dmMessage('v1')]);
    const first = openConversation(dmRecord('d1'));
    await openConversation(dmRecord('d2', 'vera'));
    slow.resolve([dmMessage('b1')]);
    await first;
    expect(useConversationsStore.getState().open?.id).toBe('d2');
    expect(messageIds()).toEqual(['v1']);

    const late = deferred<DmMessage[]>();
    vi.mocked(api.listDmMessages).mockReturnValueOnce(late.promise);
    const reopened = openConversation(dmRecord('d2', 'vera'));
    closeConversation();
    late.resolve([dmMessage('v2')]);
    await reopened;
    expect(useConversationsStore.getState()).toMatchObject({ open: null, messages: [] });
  });
});

describe('sending', () => {
  beforeEach(() => {
    useConversationsStore.setState({ open: dmRecord('d1'), messages: [dmMessage('m1')] });
  });

  it('sends the draft without invisible characters, appends the answer once and empties the draft', async () => {
    vi.mocked(api.sendDmMessage).mockResolvedValue(dmMessage('m2', { author_id: 'anna' }));
    setDraft('\u200b  привет\u200b  ');
    await sendDraft();
    expect(api.sendDmMessage).toHaveBeenCalledWith('t1', 'd1', 'привет');
    expect(messageIds()).toEqual(['m1', 'm2']);
    expect(useConversationsStore.getState().draft).toBe('');
  });

  it('sends nothing for an invisible draft and keeps the draft when sending fails', async () => {
    setDraft('\u200b \u2060');
    await sendDraft();
    expect(api.sendDmMessage).not.toHaveBeenCalled();

    vi.mocked(api.sendDmMessage).mockRejectedValue(new Error('Нельзя написать этому пользователю'));
    setDraft('ау');
    await sendDraft();
    expect(useConversationsStore.getState().draft).toBe('ау');
    expect(messageIds()).toEqual(['m1']);
  });

  it('keeps one copy when the live frame of the own message comes before the answer', async () => {
    const answer = deferred<DmMessage>();
    vi.mocked(api.sendDmMessage).mockReturnValue(answer.promise);
    setDraft('моё');
    const sending = sendDraft();
    const own = dmMessage('m2', { author_id: 'anna', content: 'моё' });
    expect(deliverLiveMessage({ ...own, channel_id: 'd1' } as never)).toBe('shown');
    answer.resolve(own);
    await sending;
    expect(messageIds()).toEqual(['m1', 'm2']);
  });
});

describe('live messages', () => {
  const frame = (channelId: string, id: string, authorId = 'boris') =>
    JSON.stringify({
      op: 'message.create',
      d: {
        message: {
          id,
          channel_id: channelId,
          author_id: authorId,
          content: 'живое',
          created_at: '2026-03-14T10:05:00Z',
        },
      },
    });

  it('shows a message of the open conversation at once, once, and notifies only for others', () => {
    const notify = vi.fn();
    const removeEffects = installRealtimeEffects({ notifyNewMessage: notify });
    const removeDelivery = installOpenConversation(deliverLiveMessage);
    useConversationsStore.setState({ open: dmRecord('d1'), messages: [dmMessage('m1')] });

    handleFrame(frame('D1', 'm2'), 't1');
    handleFrame(frame('d1', 'm2'), 't1');
    handleFrame(frame('d1', 'm3', 'anna'), 't1');

    expect(messageIds()).toEqual(['m1', 'm2', 'm3']);
    expect(useConversationsStore.getState().messages[1]).toEqual({
      id: 'm2',
      author_id: 'boris',
      content: 'живое',
      created_at: '2026-03-14T10:05:00Z',
    });
    expect(notify).toHaveBeenCalledTimes(1);
    expect(useUnreadChannelsStore.getState().channelIds).toEqual([]);

    handleFrame(frame('d2', 'x1'), 't1');
    expect(useUnreadChannelsStore.getState().channelIds).toEqual(['d2']);
    expect(notify).toHaveBeenCalledTimes(2);
    expect(messageIds()).toEqual(['m1', 'm2', 'm3']);
    removeDelivery();
    removeEffects();
  });
});

describe('groups', () => {
  it('opens the created group first, with no messages, and closes the dialog', async () => {
    useConversationsStore.setState({
      conversations: [dmRecord('d1')],
      open: dmRecord('d1'),
      messages: [dmMessage('m1')],
      groupDialogOpen: true,
    });
    vi.mocked(api.createGroupDm).mockResolvedValue({ id: 'g1', kind: 'group', name: 'Компания' });
    await createGroupConversation('  Компания ', ['boris', 'vera']);
    expect(api.createGroupDm).toHaveBeenCalledWith('t1', 'Компания', ['boris', 'vera']);
    expect(useConversationsStore.getState()).toMatchObject({
      open: { id: 'g1' },
      messages: [],
      groupDialogOpen: false,
    });
    expect(useConversationsStore.getState().conversations.map((dm) => dm.id)).toEqual(['g1', 'd1']);
  });
});
