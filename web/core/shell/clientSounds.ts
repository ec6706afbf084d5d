import { create } from 'zustand';
import type { SoundOverride } from '../api/records';

/** Sound replacements from the client bootstrap, read by the sound player; empty means the built-in sounds. */
export const useSoundOverrides = create<{ overrides: SoundOverride[] }>()(() => ({ overrides: [] }));
