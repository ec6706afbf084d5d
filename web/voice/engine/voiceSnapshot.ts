// What the engine reports after every change in its room; read by the root and the voice views.

export interface ParticipantView {
  /** The user's id. */
  identity: string;
  name: string;
  isLocal: boolean;
  isSpeaking: boolean;
  micEnabled: boolean;
  isScreenSharing: boolean;
  cameraEnabled: boolean;
  /** 0–1: 1 for oneself, the effective playback volume for anyone else. */
  volume: number;
}

/** A screen share or camera picture of one user. */
export interface VoiceTile {
  /** The publishing user's id, without the capture participant's suffix. */
  identity: string;
  name: string;
  track: MediaStreamTrack;
  /** The publishing participant's own identity, whose volume governs the tile's sound. */
  audioIdentity: string;
  paused: boolean;
}

export interface VoiceSnapshot {
  participants: ParticipantView[];
  screenShares: VoiceTile[];
  cameras: VoiceTile[];
}

export const EMPTY_SNAPSHOT: VoiceSnapshot = { participants: [], screenShares: [], cameras: [] };

/** The separate publisher of a user's native screen capture joins as the user's id plus this suffix. */
export const SCREEN_SUFFIX = ':screen';

export function isScreenIdentity(identity: string): boolean {
  return identity.endsWith(SCREEN_SUFFIX);
}

/** The user whose capture participant this is; the identity itself for anyone else. */
export function screenOwner(identity: string): string {
  return isScreenIdentity(identity) ? identity.slice(0, -SCREEN_SUFFIX.length) : identity;
}
