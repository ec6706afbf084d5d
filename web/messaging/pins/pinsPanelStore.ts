import { create } from 'zustand';
import { registerAccountReset } from '../../core/account/accountReset';

export const usePinsPanelStore = create<{ open: boolean }>()(() => ({ open: false }));

registerAccountReset('pinsPanel', () => usePinsPanelStore.setState({ open: false }));

/** Called by the channel header's pins button. */
export const togglePinsPanel = (): void => usePinsPanelStore.setState((state) => ({ open: !state.open }));
