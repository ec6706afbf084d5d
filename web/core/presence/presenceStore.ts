import { create } from 'zustand';
import { settings, type PresenceStatus } from '../settings';
import { registerAccountReset } from '../accountScope';

// What the signed-in user shows others beyond the chosen status (which lives in the client store,
// because it is persisted): the automatic idle, the game found running and whether the user is
// sharing the screen. The presence update to the service is derived from these.

export interface DetectedGame {
  name: string;
  coverUrl: string | null;
}

export interface OwnPresenceState {
  autoIdle: boolean;
  detectedGame: DetectedGame | null;
  streaming: boolean;
  /** Persisted; the scans of running programs run only while it is on. */
  gameDetection: boolean;
}

export const useOwnPresenceStore = create<OwnPresenceState>()(() => ({
  autoIdle: false,
  detectedGame: null,
  streaming: false,
  gameDetection: settings.gameAutodetect.read(),
}));

/** Set by screen sharing when the user's own share starts or stops. */
export function setStreaming(isStreaming: boolean): void {
  if (useOwnPresenceStore.getState().streaming !== isStreaming) {
    useOwnPresenceStore.setState({ streaming: isStreaming });
  }
}

export function setAutoIdle(autoIdle: boolean): void {
  if (useOwnPresenceStore.getState().autoIdle !== autoIdle) useOwnPresenceStore.setState({ autoIdle });
}

export function setDetectedGame(detectedGame: DetectedGame | null): void {
  const current = useOwnPresenceStore.getState().detectedGame;
  if (current?.name === detectedGame?.name && current?.coverUrl === detectedGame?.coverUrl) return;
  useOwnPresenceStore.setState({ detectedGame });
}

/** Stores the choice first, so a reader of the setting never sees the old value after a change. */
export function setGameDetection(enabled: boolean): void {
  settings.gameAutodetect.write(enabled);
  useOwnPresenceStore.setState({ gameDetection: enabled });
}

/** A share belongs to the session that started it; the next account starts without one. */
export function forgetStreaming(): void {
  setStreaming(false);
}

/** Only a chosen "online" turns idle on its own; "dnd" and invisible are the user's to change. */
export function effectiveStatus(chosen: PresenceStatus, autoIdle: boolean): PresenceStatus {
  return autoIdle && chosen === 'online' ? 'idle' : chosen;
}

registerAccountReset('ownStreaming', forgetStreaming);
