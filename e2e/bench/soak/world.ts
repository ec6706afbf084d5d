// The servers the soak's day happens in, made straight through the local service: five servers of
// the traffic's author with four text channels and a voice channel each, the reader a member of all.
import { PIXEL_PNG } from '../../support/images.js';
import { callService, registerPerson, type Person } from '../../support/people.js';
import { SERVICE_URL } from '../../support/service.js';

export const SERVERS = 5;
export const TEXT_CHANNELS_PER_SERVER = 4;
export const EMOJI_NAME = 'soakcat';

export interface SoakServer {
  id: string;
  textChannels: { id: string; name: string }[];
  voiceChannelId: string;
}

export interface World {
  writer: Person;
  reader: Person;
  servers: SoakServer[];
  /** An uploaded image the writer attaches to messages again and again. */
  imageUrl: string;
  /** Whether the first server holds the custom emoji the messages name. */
  customEmoji: boolean;
}

async function upload(person: Person, serverId: string): Promise<string> {
  const response = await fetch(`${SERVICE_URL}/api/v1/uploads?server_id=${serverId}`, {
    method: 'POST',
    headers: { Authorization: `Bearer ${person.token}`, 'Content-Type': 'image/png' },
    body: PIXEL_PNG,
  });
  if (!response.ok) throw new Error(`upload: ${response.status} ${await response.text()}`);
  return ((await response.json()) as { url: string }).url;
}

async function makeServer(owner: Person, guest: Person, index: number): Promise<SoakServer> {
  const token = owner.token;
  const server = await callService<{ id: string }>('/servers', {
    token,
    body: { name: `Сервер ${index + 1}` },
  });
  const { code } = await callService<{ code: string }>(`/servers/${server.id}/invites`, { token, body: {} });
  await callService(`/invites/${code}/join`, { token: guest.token, body: {} });
  const existing = await callService<{ id: string; name: string; channel_type: string }[]>(
    `/servers/${server.id}/channels`,
    { token },
  );
  const textChannels: { id: string; name: string }[] = existing
    .filter((channel) => channel.channel_type === 'text')
    .slice(0, 1);
  while (textChannels.length < TEXT_CHANNELS_PER_SERVER) {
    const name = `канал-${index + 1}-${textChannels.length + 1}`;
    const made = await callService<{ id: string; name: string }>(`/servers/${server.id}/channels`, {
      token,
      body: { name, channel_type: 'text' },
    });
    textChannels.push(made);
  }
  const voice = await callService<{ id: string }>(`/servers/${server.id}/channels`, {
    token,
    body: { name: 'Голосовая', channel_type: 'voice' },
  });
  return {
    id: server.id,
    textChannels: textChannels.map(({ id, name }) => ({ id, name })),
    voiceChannelId: voice.id,
  };
}

/** Fuels the first server to its first level, which opens the emoji slot the messages use. */
async function addCustomEmoji(owner: Person, serverId: string): Promise<boolean> {
  try {
    await callService(`/servers/${serverId}/fuel`, { token: owner.token, body: { count: 2 } });
    const imageUrl = await upload(owner, serverId);
    await callService(`/servers/${serverId}/emojis`, {
      token: owner.token,
      body: { name: EMOJI_NAME, image_url: imageUrl },
    });
    return true;
  } catch (error) {
    console.warn(`no custom emoji: ${(error as Error).message}`);
    return false;
  }
}

export async function makeWorld(): Promise<World> {
  const [writer, reader] = await Promise.all([registerPerson('writer'), registerPerson('reader')]);
  const servers: SoakServer[] = [];
  for (let index = 0; index < SERVERS; index++) servers.push(await makeServer(writer, reader, index));
  const customEmoji = await addCustomEmoji(writer, servers[0]!.id);
  const imageUrl = await upload(writer, servers[0]!.id);
  return { writer, reader, servers, imageUrl, customEmoji };
}
