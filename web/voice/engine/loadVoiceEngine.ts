import type { VoiceEngine, VoiceEngineCallbacks } from './VoiceEngine';

// The media SDK is large and only voice needs it: it loads on the first join, never at start-up.

let loading: Promise<VoiceEngine> | null = null;
let loaded: VoiceEngine | null = null;

/** The one engine, created on first use with the given callbacks; later calls answer the same one. */
export function loadVoiceEngine(callbacks: VoiceEngineCallbacks): Promise<VoiceEngine> {
  loading ??= Promise.all([import('./VoiceEngine'), import('./sdkRoom')]).then(
    ([{ VoiceEngine }, { createSdkRoom }]) => (loaded = new VoiceEngine(callbacks, createSdkRoom)),
    (error: unknown) => {
      // A failed chunk load (an update replaced the files, say) must not block every later join.
      loading = null;
      throw error;
    },
  );
  return loading;
}

/** The engine when a join has created it; null before the first join. */
export function loadedVoiceEngine(): VoiceEngine | null {
  return loaded;
}
