import { create } from 'zustand';
import { registerAccountReset } from '../../core/account/accountReset';

export const useBookmarksPopoverStore = create<{ open: boolean }>()(() => ({ open: false }));

registerAccountReset('bookmarksPopover', () => useBookmarksPopoverStore.setState({ open: false }));

/** Called by the channel header menu's "Закладки". */
export const openBookmarks = (): void => useBookmarksPopoverStore.setState({ open: true });
export const closeBookmarks = (): void => useBookmarksPopoverStore.setState({ open: false });
