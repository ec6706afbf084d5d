import type { SoundOverride } from '../api';
import { SOUND_KEYS, type SoundKey } from '../settings';
import { useSoundSettingsStore } from './soundSettings';

// One audio object per sound, made on first use and replayed from the start; a new set of
// replacement sources empties the cache so the next play of each sound loads its new source.

const cache = new Map<SoundKey, HTMLAudioElement>();
let overrideUrls = new Map<SoundKey, string>();

function isSoundKey(value: string): value is SoundKey {
  return (SOUND_KEYS as readonly string[]).includes(value);
}

export function soundSource(key: SoundKey): string {
  return overrideUrls.get(key) ?? `/sounds/${key}.wav`;
}

function audioFor(key: SoundKey): HTMLAudioElement {
  let audio = cache.get(key);
  if (!audio) {
    audio = new Audio(soundSource(key));
    audio.preload = 'auto';
    cache.set(key, audio);
  }
  return audio;
}

/** Plays the sound unless it is switched off or the volume is 0; a playback the page refuses is skipped. */
export function playSound(key: SoundKey): void {
  const { enabled, volume } = useSoundSettingsStore.getState();
  if (!enabled[key] || volume === 0 || typeof Audio === 'undefined') return;
  try {
    const audio = audioFor(key);
    audio.volume = volume;
    audio.currentTime = 0;
    audio.play().catch(() => undefined);
  } catch {
    // A source the page cannot load or play is the same as no sound.
  }
}

/** Takes the client bootstrap's replacement sounds; entries for events that are not sounds are ignored. */
export function applySoundOverrides(overrides: readonly SoundOverride[]): void {
  overrideUrls = new Map(
    overrides.flatMap(({ event, url }) => (isSoundKey(event) ? [[event, url] as const] : [])),
  );
  cache.clear();
}
