import { createChannel, deleteChannel, updateChannel } from '../../core/api';
import type { Channel, ChannelUpdate } from '../../core/api';
import { showError } from '../../core/notices';
import { useClientStore } from '../../core/store';
import { errorText } from '../../core/api';
import { sameId } from '../../core/ids';
import { chooseActiveChannel } from '../activeServer';
import { reorderedChannels } from './channelOrder';
import { toggledCategory } from './listedChannels';
import { useChannelPanelStore, type CreatableKind } from './channelPanelStore';
import { requireAccessToken } from '../../core/auth';

// Service calls and list changes of the channel panel. Only this client's own calls change the list.

const REORDER_FAILED = 'Не удалось сохранить порядок каналов';

/** Appends the channel, or replaces the listed one with the same id. */
export function putChannel(channel: Channel): void {
  const { channels, setChannels } = useClientStore.getState();
  const listed = channels.some((existing) => existing.id === channel.id);
  setChannels(
    listed
      ? channels.map((existing) => (existing.id === channel.id ? channel : existing))
      : [...channels, channel],
  );
}

export async function createChannelInActiveServer(
  name: string,
  channelType: CreatableKind,
  allowedRoleIds: string[],
): Promise<void> {
  const serverId = useClientStore.getState().activeServerId;
  if (!serverId) throw new Error('Сервер не выбран');
  const channel = await createChannel(
    requireAccessToken(),
    serverId,
    name.trim(),
    channelType,
    allowedRoleIds,
  );
  putChannel(channel);
  if (channel.channel_type !== 'category') useClientStore.getState().setActiveChannelId(channel.id);
}

export async function saveChannelSettings(channelId: string, changes: ChannelUpdate): Promise<void> {
  if (Object.keys(changes).length === 0) return;
  putChannel(await updateChannel(requireAccessToken(), channelId, changes));
}

export async function deleteChannelFromList(channelId: string): Promise<void> {
  await deleteChannel(requireAccessToken(), channelId);
  const client = useClientStore.getState();
  const remaining = client.channels.filter((channel) => channel.id !== channelId);
  client.setChannels(remaining);
  if (client.activeChannelId && sameId(client.activeChannelId, channelId)) {
    client.setActiveChannelId(chooseActiveChannel(remaining, null));
  }
}

/**
 * Stores the new order at once and sends every channel its position in parallel; a failure is
 * reported but the local order stays, as the service may have taken some of the positions.
 */
export async function moveChannel(draggedId: string, targetId: string): Promise<void> {
  const client = useClientStore.getState();
  const reordered = reorderedChannels(client.channels, draggedId, targetId);
  if (!reordered) return;
  client.setChannels(reordered);
  try {
    const token = requireAccessToken();
    await Promise.all(
      reordered.map((channel) => updateChannel(token, channel.id, { position: channel.position })),
    );
  } catch (error) {
    showError(errorText(error, REORDER_FAILED));
  }
}

export function toggleCategory(categoryId: string): void {
  const panel = useChannelPanelStore.getState();
  panel.setCollapsedCategoryIds(toggledCategory(panel.collapsedCategoryIds, categoryId));
}

export function copyChannelId(channelId: string): void {
  navigator.clipboard?.writeText(channelId).catch(() => undefined);
}
