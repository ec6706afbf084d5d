import { create } from 'zustand';

/** The subscription dialog; its busy flag and error live only while it is open. */
export interface SubscriptionDialogState {
  open: boolean;
  busy: boolean;
  error: string | null;
}

export const closedSubscriptionDialog: SubscriptionDialogState = { open: false, busy: false, error: null };

export const useSubscriptionDialogStore = create<SubscriptionDialogState>()(() => closedSubscriptionDialog);
