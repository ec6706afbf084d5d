import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import * as api from '../../core/api/ApiClient';
import type { Message } from '../../core/api/records';
import type { LoadContext } from '../../core/loads/loadSchedule';
import { useErrorBanner } from '../../core/notices/errorBanner';
import { useClientStore } from '../../core/store/ClientStore';
import { useServerStore } from '../serverStore';
import {
  channelRecord,
  memberRecord,
  resetServerStores,
  roleRecord,
  signedInWithServer,
} from '../testing/fixtures';
import { switchServer } from './serverSwitch';

vi.mock('../../core/api/ApiClient', () => ({
  serverMemberProfile: vi.fn(),
  listChannels: vi.fn(),
  listMembers: vi.fn(),
  listRoles: vi.fn(),
}));

function context(current = () => true): LoadContext<'server'> {
  return {
    token: 't1',
    serverId: 's1',
    isCurrent: current,
    ifCurrent: (apply) => current() && (apply(), true),
  };
}

const messageOf = (channelId: string) => ({ id: 'm-old', channel_id: channelId }) as Message;

const loadedChannels = [channelRecord('cat', 's1', { channel_type: 'category' }), channelRecord('t1', 's1')];

beforeEach(() => {
  resetServerStores();
  signedInWithServer('u-owner');
  useErrorBanner.setState({ text: null });
  vi.mocked(api.serverMemberProfile).mockRejectedValue(new Error('ignored'));
  vi.mocked(api.listChannels).mockResolvedValue(loadedChannels);
  vi.mocked(api.listMembers).mockResolvedValue([memberRecord('u-owner')]);
  vi.mocked(api.listRoles).mockResolvedValue([roleRecord('r1', 3)]);
});

afterEach(() => vi.clearAllMocks());

describe('server switch', () => {
  it('replaces channels, members and roles and chooses the active channel', async () => {
    useClientStore.setState({ activeChannelId: 'cat' });
    await switchServer(context());
    expect(api.serverMemberProfile).toHaveBeenCalledWith('t1', 's1');
    expect(useClientStore.getState().channels).toEqual(loadedChannels);
    expect(useServerStore.getState().members.map((member) => member.user_id)).toEqual(['u-owner']);
    expect(useServerStore.getState().roles.map((role) => role.id)).toEqual(['r1']);
    expect(useClientStore.getState().activeChannelId).toBe('t1');
    expect(useServerStore.getState().loadedServerId).toBe('s1');
    expect(useErrorBanner.getState().text).toBeNull();
  });

  it('leaves nothing of the previous server under the new one when one of the three fails', async () => {
    useClientStore.setState({ channels: [channelRecord('old', 's0')], activeChannelId: 'old' });
    useClientStore.getState().setMessages([messageOf('old')]);
    useServerStore.setState({ roles: [roleRecord('old-role', 3)], loadedServerId: 's0' });
    vi.mocked(api.listRoles).mockRejectedValue(new Error('Нет доступа к серверу'));
    await switchServer(context());
    expect(useClientStore.getState()).toMatchObject({ channels: [], activeChannelId: null, messages: [] });
    expect(useServerStore.getState()).toMatchObject({ roles: [], members: [], loadedServerId: null });
    expect(useErrorBanner.getState().text).toBe('Нет доступа к серверу');
  });

  it('leaves no channel active, and so no rows, on a server that has only categories', async () => {
    useClientStore.setState({ activeChannelId: 'old' });
    useClientStore.getState().setMessages([messageOf('old')]);
    vi.mocked(api.listChannels).mockResolvedValue([channelRecord('cat', 's1', { channel_type: 'category' })]);
    await switchServer(context());
    expect(useClientStore.getState()).toMatchObject({ activeChannelId: null, messages: [] });
  });

  it('keeps the server’s own lists when reloading it fails', async () => {
    const ownChannels = [channelRecord('t1', 's1')];
    useClientStore.setState({ channels: ownChannels, activeChannelId: 't1' });
    useServerStore.setState({ roles: [roleRecord('r1', 3)], loadedServerId: 's1' });
    vi.mocked(api.listRoles).mockRejectedValue(new Error('Сервер недоступен'));
    await switchServer(context());
    expect(useClientStore.getState()).toMatchObject({ channels: ownChannels, activeChannelId: 't1' });
    expect(useServerStore.getState().roles.map((role) => role.id)).toEqual(['r1']);
    expect(useErrorBanner.getState().text).toBe('Сервер недоступен');
  });

  it('drops an answer that arrives after another server became active', async () => {
    let current = true;
    vi.mocked(api.listChannels).mockImplementation(async () => {
      current = false;
      return loadedChannels;
    });
    await switchServer(context(() => current));
    expect(useClientStore.getState().channels).toEqual([]);
    expect(useServerStore.getState().members).toEqual([]);
  });
});
