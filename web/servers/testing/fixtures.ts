import type { Channel, Member, Role, Server, ServerFuel, User } from '../../core/api/records';
import { useUnreadChannelsStore } from '../../core/notifications/unreadChannels';
import { useClientStore } from '../../core/store/ClientStore';
import { useServerDialogs } from '../dialogs/serverDialogs';
import { useServerStore } from '../serverStore';

export function serverRecord(id: string, changes: Partial<Server> = {}): Server {
  return {
    id,
    name: `Сервер ${id}`,
    slug: '',
    description: '',
    owner_id: 'u-owner',
    verified: false,
    discoverable: false,
    category: '',
    tag: '',
    ...changes,
  };
}

export function fuelRecord(level: number, changes: Partial<ServerFuel> = {}): ServerFuel {
  return {
    level,
    units: 0,
    units_to_next_level: null,
    my_units: 0,
    my_free_units: 0,
    emoji_slots: 0,
    animated_icon_unlocked: false,
    tag_unlocked: false,
    tag_icon_unlocked: false,
    ...changes,
  };
}

export function roleRecord(id: string, position: number, changes: Partial<Role> = {}): Role {
  return { id, name: id, color: null, position, permissions: 0, ...changes };
}

export function memberRecord(userId: string, roleIds: string[] = []): Member {
  return {
    user_id: userId,
    username: userId,
    discriminator: '0001',
    nickname: null,
    verified: false,
    role_ids: roleIds,
    server_muted: false,
    server_deafened: false,
  };
}

export function channelRecord(id: string, serverId: string, changes: Partial<Channel> = {}): Channel {
  return {
    id,
    server_id: serverId,
    name: id,
    channel_type: 'text',
    position: 0,
    topic: null,
    slowmode_seconds: 0,
    is_nsfw: false,
    allowed_role_ids: [],
    cover_url: null,
    welcome_enabled: false,
    user_limit: null,
    ...changes,
  };
}

export function userRecord(id: string): User {
  return { id, username: id, discriminator: '0001', bio: null, verified: false, lumeo: false };
}

/** Signs `userId` in with server `s1` active, owned by `u-owner`. */
export function signedInWithServer(userId: string, server: Server = serverRecord('s1')): void {
  useClientStore.setState({
    session: { accessToken: 't1', refreshToken: 'r1' },
    user: userRecord(userId),
    servers: [server],
    activeServerId: server.id,
    activeZone: 'server',
  });
}

export function resetServerStores(): void {
  useClientStore.setState(useClientStore.getInitialState(), true);
  useServerStore.setState({ members: [], roles: [], loadedServerId: null, folders: [] });
  useServerDialogs.setState({ open: null });
  useUnreadChannelsStore.setState({ channelIds: [] });
}
