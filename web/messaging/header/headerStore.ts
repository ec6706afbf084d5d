import { create } from 'zustand';
import { registerAccountReset } from '../../core/accountScope';

// The channel header's dialogs. The inbox tab, the jump date and the search text outlive their
// dialogs for the rest of the run, so reopening one continues where the user left off.

export type HeaderDialog = 'topic' | 'inbox' | 'jumpToDate' | 'search';
export type InboxTab = 'unread' | 'mentions';

export interface HeaderState {
  dialog: HeaderDialog | null;
  inboxTab: InboxTab;
  jumpDate: string;
  searchText: string;
}

export const useHeaderStore = create<HeaderState>()(() => ({
  dialog: null,
  inboxTab: 'unread',
  jumpDate: '',
  searchText: '',
}));

export const openHeaderDialog = (dialog: HeaderDialog): void => useHeaderStore.setState({ dialog });
export const closeHeaderDialog = (): void => useHeaderStore.setState({ dialog: null });

/** What the typed texts said belongs to the account that typed them; the tab choice does not. */
export function forgetHeaderDialogs(): void {
  useHeaderStore.setState({ dialog: null, jumpDate: '', searchText: '' });
}

registerAccountReset('headerDialogs', forgetHeaderDialogs);
