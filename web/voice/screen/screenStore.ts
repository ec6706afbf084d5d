import { create } from 'zustand';
import { settings, type ScreenQuality } from '../../core/settings';
import type { ScreenSettings } from '../engine';
import { registerAccountReset } from '../../core/accountScope';

// The user's screen-share choices (persisted, written before the state changes) and whether the
// source picker is open.

export interface ScreenState extends ScreenSettings {
  pickerOpen: boolean;
  setQuality(quality: ScreenQuality): void;
  setFps(fps: number): void;
  setAudio(audio: boolean): void;
}

export const useScreenStore = create<ScreenState>()((set) => ({
  pickerOpen: false,
  quality: settings.screenQuality.read(),
  fps: settings.screenFps.read(),
  audio: settings.screenAudio.read(),
  setQuality: (quality) => {
    settings.screenQuality.write(quality);
    set({ quality });
  },
  setFps: (fps) => {
    settings.screenFps.write(fps);
    set({ fps });
  },
  setAudio: (audio) => {
    settings.screenAudio.write(audio);
    set({ audio });
  },
}));

export function screenSettings(): ScreenSettings {
  const { quality, fps, audio } = useScreenStore.getState();
  return { quality, fps, audio };
}

/** The picker belongs to the signed-in session; the choices are the user's and stay. */
export function closeScreenPicker(): void {
  useScreenStore.setState({ pickerOpen: false });
}

registerAccountReset('screenPicker', closeScreenPicker);
