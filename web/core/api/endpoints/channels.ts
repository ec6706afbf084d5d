import type { Channel, ChannelType, ChannelUpdate, ScreenToken, VoiceToken } from '../records';
import { apiPath, request } from '../request';

export function listChannels(token: string, serverId: string): Promise<Channel[]> {
  return request(apiPath`/servers/${serverId}/channels`, { token });
}

/** `allowed_role_ids` is sent only when a role was chosen; otherwise the channel is public. */
export function createChannel(
  token: string,
  serverId: string,
  name: string,
  channelType: ChannelType,
  allowedRoleIds: string[] = [],
): Promise<Channel> {
  const body =
    allowedRoleIds.length === 0
      ? { name, channel_type: channelType }
      : { name, channel_type: channelType, allowed_role_ids: allowedRoleIds };
  return request(apiPath`/servers/${serverId}/channels`, { method: 'POST', token, body });
}

export function updateChannel(token: string, channelId: string, changes: ChannelUpdate): Promise<Channel> {
  return request(apiPath`/channels/${channelId}`, { method: 'PATCH', token, body: changes });
}

export async function deleteChannel(token: string, channelId: string): Promise<void> {
  await request(apiPath`/channels/${channelId}`, { method: 'DELETE', token });
}

export function voiceToken(token: string, channelId: string): Promise<VoiceToken> {
  return request(apiPath`/channels/${channelId}/voice-token`, { method: 'POST', token });
}

export function screenToken(token: string, channelId: string): Promise<ScreenToken> {
  return request(apiPath`/channels/${channelId}/screen-token`, { method: 'POST', token });
}
