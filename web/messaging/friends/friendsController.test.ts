import { beforeEach, describe, expect, it, vi } from 'vitest';
import * as api from '../../core/api/ApiClient';
import type { LoadContext } from '../../core/loads/loadSchedule';
import { useFriendRequestsStore } from '../../core/realtime/stores/friendRequests';
import { usePresenceStore } from '../../core/presence/userPresenceStore';
import { useClientStore } from '../../core/store/ClientStore';
import { useConversationsStore } from '../conversations/conversationsStore';
import { dmMessage, dmRecord, friendRecord, requestRecord, signedInAtHome } from '../home/testing';
import {
  acceptRequest,
  blockUser,
  deleteRequest,
  loadFriendsData,
  removeFriend,
  sendFriendRequest,
} from './friendsController';
import { useFriendsStore } from '../homeBase/friendsStore';

vi.mock('../../core/api/ApiClient', () => ({
  listFriends: vi.fn(),
  listFriendRequests: vi.fn(),
  listBlocks: vi.fn(),
  listDms: vi.fn(),
  listOnlineFriends: vi.fn(),
  addFriendByUsername: vi.fn(),
  createFriendRequest: vi.fn(),
  acceptFriendRequest: vi.fn(),
  deleteFriendRequest: vi.fn(),
  deleteFriend: vi.fn(),
  blockUser: vi.fn(),
}));

function tokenContext(current = () => true): LoadContext<'token'> {
  return { token: 't1', isCurrent: current, ifCurrent: (apply) => (current() ? (apply(), true) : false) };
}

beforeEach(() => {
  vi.clearAllMocks();
  signedInAtHome();
});

describe('loading', () => {
  it('loads friends and requests together, then blocks, conversations and who is online', async () => {
    const calls: string[] = [];
    const answer =
      <T>(name: string, value: T) =>
      () => {
        calls.push(name);
        return Promise.resolve(value);
      };
    vi.mocked(api.listFriends).mockImplementation(answer('friends', [friendRecord('boris')]));
    vi.mocked(api.listFriendRequests).mockImplementation(
      answer('requests', [requestRecord('r1', 'vera', 'anna')]),
    );
    vi.mocked(api.listBlocks).mockImplementation(
      answer('blocks', [{ id: 'gleb', username: 'gleb', discriminator: '1' }]),
    );
    vi.mocked(api.listDms).mockImplementation(answer('dms', [dmRecord('d1')]));
    vi.mocked(api.listOnlineFriends).mockImplementation(answer('online', ['boris']));
    usePresenceStore.setState({ presence: { stale: 'dnd' } });

    await loadFriendsData(tokenContext());

    expect(calls.slice(2)).toEqual(['blocks', 'dms', 'online']);
    expect(useFriendsStore.getState().friends.map((friend) => friend.id)).toEqual(['boris']);
    expect(useFriendsStore.getState().blocked.map((user) => user.id)).toEqual(['gleb']);
    expect(useFriendRequestsStore.getState().requests.map((request) => request.id)).toEqual(['r1']);
    expect(useConversationsStore.getState().conversations.map((dm) => dm.id)).toEqual(['d1']);
    expect(usePresenceStore.getState().presence).toEqual({ boris: 'online' });
  });

  it('keeps the old list when a load fails and drops answers for a token that is gone', async () => {
    useFriendsStore.setState({ friends: [friendRecord('old')] });
    vi.mocked(api.listFriends).mockRejectedValue(new Error('нет сети'));
    vi.mocked(api.listFriendRequests).mockResolvedValue([]);
    vi.mocked(api.listBlocks).mockResolvedValue([]);
    vi.mocked(api.listDms).mockResolvedValue([dmRecord('d1')]);
    vi.mocked(api.listOnlineFriends).mockResolvedValue([]);
    await loadFriendsData(tokenContext());
    expect(useFriendsStore.getState().friends.map((friend) => friend.id)).toEqual(['old']);
    expect(useConversationsStore.getState().conversations).toHaveLength(1);

    useConversationsStore.setState({ conversations: [] });
    await loadFriendsData(tokenContext(() => false));
    expect(useConversationsStore.getState().conversations).toEqual([]);
  });
});

describe('sending a request', () => {
  const sentRequest = requestRecord('r-new', 'anna', 'boris');
  const earlier = requestRecord('r-old', 'vera', 'anna');

  // By name the service answers the new request; by e-mail it answers 204 and the list is reloaded.
  it.each([
    ['  boris#0042 ', 'addFriendByUsername', 'boris#0042'],
    ['boris#x1', 'createFriendRequest', 'boris#x1'],
    ['boris@example.ru', 'createFriendRequest', 'boris@example.ru'],
    ['boris#', 'createFriendRequest', 'boris#'],
  ] as const)('%j goes to %s', async (text, call, sent) => {
    vi.mocked(api.addFriendByUsername).mockResolvedValue(sentRequest);
    vi.mocked(api.createFriendRequest).mockResolvedValue(undefined);
    vi.mocked(api.listFriendRequests).mockResolvedValue([sentRequest, earlier]);
    useFriendRequestsStore.getState().setRequests([earlier, requestRecord('r-new', 'anna', 'x')]);
    await sendFriendRequest(text);
    expect(api[call]).toHaveBeenCalledWith('t1', sent);
    expect(api.listFriendRequests).toHaveBeenCalledTimes(call === 'createFriendRequest' ? 1 : 0);
    const requests = useFriendRequestsStore.getState().requests;
    expect(requests.map((request) => [request.id, request.recipient_id])).toEqual([
      ['r-new', 'boris'],
      ['r-old', 'anna'],
    ]);
  });

  it('keeps the requests it has when the reload after an answer without a request fails', async () => {
    vi.mocked(api.createFriendRequest).mockResolvedValue(undefined);
    vi.mocked(api.listFriendRequests).mockRejectedValue(new Error('нет сети'));
    useFriendRequestsStore.getState().setRequests([earlier]);
    await sendFriendRequest('boris@example.ru');
    expect(useFriendRequestsStore.getState().requests).toEqual([earlier]);
  });

  it('passes the failure to the form', async () => {
    vi.mocked(api.createFriendRequest).mockRejectedValue(new Error('Пользователь не найден'));
    await expect(sendFriendRequest('nobody@example.ru')).rejects.toThrow('Пользователь не найден');
  });
});

describe('request and friend actions', () => {
  it('accepting replaces the friends and drops the request; declining takes the answered requests', async () => {
    useFriendRequestsStore
      .getState()
      .setRequests([requestRecord('r1', 'vera', 'anna'), requestRecord('r2', 'gleb', 'anna')]);
    vi.mocked(api.acceptFriendRequest).mockResolvedValue([friendRecord('vera')]);
    await acceptRequest('R1');
    expect(useFriendsStore.getState().friends.map((friend) => friend.id)).toEqual(['vera']);
    expect(useFriendRequestsStore.getState().requests.map((request) => request.id)).toEqual(['r2']);

    vi.mocked(api.deleteFriendRequest).mockResolvedValue([]);
    await deleteRequest('r2');
    expect(useFriendRequestsStore.getState().requests).toEqual([]);
  });

  it('removing the friend whose conversation is open goes back to the friends view', async () => {
    useConversationsStore.setState({ open: dmRecord('d1', 'boris'), messages: [dmMessage('m1')] });
    vi.mocked(api.deleteFriend).mockResolvedValue([friendRecord('vera')]);
    await removeFriend('BORIS');
    expect(useConversationsStore.getState()).toMatchObject({ open: null, messages: [] });
    expect(useFriendsStore.getState().friends.map((friend) => friend.id)).toEqual(['vera']);
  });

  it('removing another friend leaves the open conversation alone', async () => {
    useConversationsStore.setState({ open: dmRecord('d1', 'boris'), messages: [dmMessage('m1')] });
    vi.mocked(api.deleteFriend).mockResolvedValue([]);
    await removeFriend('vera');
    expect(useConversationsStore.getState().open?.id).toBe('d1');
  });

  it('blocking takes the user out of the friends; failures change nothing and say nothing', async () => {
    useFriendsStore.setState({ friends: [friendRecord('boris'), friendRecord('vera')] });
    vi.mocked(api.blockUser).mockResolvedValueOnce([
      { id: 'boris', username: 'boris', discriminator: '0001' },
    ]);
    await blockUser('boris');
    expect(useFriendsStore.getState().friends.map((friend) => friend.id)).toEqual(['vera']);
    expect(useFriendsStore.getState().blocked.map((user) => user.id)).toEqual(['boris']);

    vi.mocked(api.blockUser).mockRejectedValueOnce(new Error('нет'));
    await expect(blockUser('vera')).resolves.toBeUndefined();
    expect(useFriendsStore.getState().friends.map((friend) => friend.id)).toEqual(['vera']);
  });

  it('drops an answer that arrives after sign-out', async () => {
    let answer!: (friends: never[]) => void;
    vi.mocked(api.deleteFriend).mockReturnValue(new Promise((resolve) => (answer = resolve)));
    useFriendsStore.setState({ friends: [friendRecord('boris')] });
    const removal = removeFriend('boris');
    useClientStore.setState({ session: null });
    answer([]);
    await removal;
    expect(useFriendsStore.getState().friends).toHaveLength(1);
  });
});
