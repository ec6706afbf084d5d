import { create } from 'zustand';
import { registerAccountReset } from '../../core/accountScope';

export const useBookmarksPopoverStore = create<{ open: boolean }>()(() => ({ open: false }));

/** Called by the channel header menu's "Закладки". */
export const openBookmarks = (): void => useBookmarksPopoverStore.setState({ open: true });
export const closeBookmarks = (): void => useBookmarksPopoverStore.setState({ open: false });

registerAccountReset('bookmarksPopover', closeBookmarks);
