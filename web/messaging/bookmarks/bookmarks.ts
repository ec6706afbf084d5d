import { create } from 'zustand';
import { sameId } from '../../core/ids';
import { settings } from '../../core/settings';

export const useBookmarksStore = create<{ messageIds: string[] }>()(() => ({
  messageIds: settings.bookmarkedMessages.read(),
}));

export function isBookmarked(messageId: string): boolean {
  return useBookmarksStore.getState().messageIds.some((id) => sameId(id, messageId));
}

export function toggleBookmark(messageId: string): void {
  const { messageIds } = useBookmarksStore.getState();
  const next = isBookmarked(messageId)
    ? messageIds.filter((id) => !sameId(id, messageId))
    : [...messageIds, messageId];
  settings.bookmarkedMessages.write(next);
  useBookmarksStore.setState({ messageIds: next });
}
