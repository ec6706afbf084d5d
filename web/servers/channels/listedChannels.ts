import type { Channel } from '../../core/api';
import { sameId } from '../../core/ids';

export interface ListingViewer {
  isOwner: boolean;
  collapsedCategoryIds: readonly string[];
  activeChannelId: string | null;
}

/**
 * The channels the panel shows, in stored order: disabled welcome channels only for the owner, and
 * nothing under a folded category except the active channel, so the user never loses sight of it.
 */
export function listedChannels(channels: readonly Channel[], viewer: ListingViewer): Channel[] {
  const collapsed = new Set(viewer.collapsedCategoryIds.map((id) => id.toLowerCase()));
  let underCollapsed = false;
  return channels.filter((channel) => {
    if (channel.channel_type === 'category') {
      underCollapsed = collapsed.has(channel.id.toLowerCase());
      return true;
    }
    if (channel.channel_type === 'welcome' && !channel.welcome_enabled && !viewer.isOwner) return false;
    return !underCollapsed || (viewer.activeChannelId !== null && sameId(channel.id, viewer.activeChannelId));
  });
}

export function toggledCategory(collapsed: readonly string[], categoryId: string): string[] {
  return collapsed.some((id) => sameId(id, categoryId))
    ? collapsed.filter((id) => !sameId(id, categoryId))
    : [...collapsed, categoryId];
}
