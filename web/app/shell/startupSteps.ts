import { settings } from '../../core/settings';
import { useClientStore } from '../../core/store';

// Two small start-up steps about values an earlier run left behind.

/** A voice channel is never rejoined by itself: the key goes at start-up and when the page goes. */
export function forgetVoiceChannelOnUnload(): () => void {
  const forget = () => settings.voiceChannelId.remove();
  forget();
  window.addEventListener('pagehide', forget);
  return () => window.removeEventListener('pagehide', forget);
}

/** Runs once per installation: the key remembers that the clearing happened. */
export function clearActivityTextOnce(): void {
  if (settings.activityAutoclearDone.read()) return;
  useClientStore.getState().setActivityText('');
  settings.activityAutoclearDone.write(true);
}
