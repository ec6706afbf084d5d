import { create } from 'zustand';
import { registerAccountReset } from '../../core/accountScope';

export const usePinsPanelStore = create<{ open: boolean }>()(() => ({ open: false }));

export const closePinsPanel = (): void => usePinsPanelStore.setState({ open: false });

/** Called by the channel header's pins button. */
export const togglePinsPanel = (): void => usePinsPanelStore.setState((state) => ({ open: !state.open }));

registerAccountReset('pinsPanel', closePinsPanel);
