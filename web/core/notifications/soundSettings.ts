import { create } from 'zustand';
import { settings, type SoundKey } from '../settings';

// Which sounds play and how loud: read from storage once when the application loads, shared by the
// player and the settings view, and written back at every change.

export interface SoundSettingsState {
  enabled: Record<SoundKey, boolean>;
  /** 0 to 1; 0 silences every sound. */
  volume: number;
}

export const useSoundSettingsStore = create<SoundSettingsState>()(() => ({
  enabled: settings.soundEvents.read(),
  volume: settings.soundVolume.read(),
}));

export function setSoundEnabled(key: SoundKey, enabled: boolean): void {
  const next = { ...useSoundSettingsStore.getState().enabled, [key]: enabled };
  settings.soundEvents.write(next);
  useSoundSettingsStore.setState({ enabled: next });
}

/** Clamped to 0…1; a value that is no number at all changes nothing. */
export function setSoundVolume(volume: number): void {
  if (!Number.isFinite(volume)) return;
  const next = Math.min(1, Math.max(0, volume));
  settings.soundVolume.write(next);
  useSoundSettingsStore.setState({ volume: next });
}
