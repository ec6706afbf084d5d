import { create } from 'zustand';
import { settings } from '../settings';

interface PanelWidthState {
  channelPanelWidth: number;
  rightPanelWidth: number;
  focusMode: boolean;
  setChannelPanelWidth(width: number): void;
  setRightPanelWidth(width: number): void;
  setFocusMode(on: boolean): void;
}

/** The main layout's persisted geometry: both panel widths and focus mode. */
export const useLayoutSettings = create<PanelWidthState>()((set) => ({
  channelPanelWidth: settings.channelPanelWidth.read(),
  rightPanelWidth: settings.rightPanelWidth.read(),
  focusMode: settings.focusMode.read(),
  setChannelPanelWidth: (channelPanelWidth) => {
    settings.channelPanelWidth.write(channelPanelWidth);
    set({ channelPanelWidth });
  },
  setRightPanelWidth: (rightPanelWidth) => {
    settings.rightPanelWidth.write(rightPanelWidth);
    set({ rightPanelWidth });
  },
  setFocusMode: (focusMode) => {
    settings.focusMode.write(focusMode);
    set({ focusMode });
  },
}));
