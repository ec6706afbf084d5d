import type { VoicePrefs } from '../../core/settings';

// The three capture filters as the settings card offers them: two named profiles and the rest.

export type InputProfile = 'isolation' | 'studio' | 'custom';

export type CaptureFilter = 'noiseSuppression' | 'echoCancellation' | 'autoGainControl';

export const CAPTURE_FILTERS: CaptureFilter[] = ['noiseSuppression', 'echoCancellation', 'autoGainControl'];

type Filters = Pick<VoicePrefs, CaptureFilter>;

export function inputProfile(prefs: Filters): InputProfile {
  const on = CAPTURE_FILTERS.filter((filter) => prefs[filter]).length;
  if (on === CAPTURE_FILTERS.length) return 'isolation';
  return on === 0 ? 'studio' : 'custom';
}

/**
 * The filters a chosen profile sets. "custom" only makes sure noise suppression is on and leaves
 * the other two as they are, so from all three on it changes nothing and the profile stays named.
 */
export function profileFilters(profile: InputProfile, prefs: Filters): Filters {
  switch (profile) {
    case 'isolation':
      return { noiseSuppression: true, echoCancellation: true, autoGainControl: true };
    case 'studio':
      return { noiseSuppression: false, echoCancellation: false, autoGainControl: false };
    case 'custom':
      return { ...pickFilters(prefs), noiseSuppression: true };
  }
}

function pickFilters(prefs: Filters): Filters {
  const { noiseSuppression, echoCancellation, autoGainControl } = prefs;
  return { noiseSuppression, echoCancellation, autoGainControl };
}
