import type { RoomEvent, Track, TrackPublishOptions } from 'livekit-client';

// The parts of the SDK's room that the engine reads and drives. The engine is written against these
// shapes rather than the SDK's classes so that a small stand-in room can exercise it; the SDK's own
// `Room` is checked against them where it is created.

export interface RoomTrack {
  readonly kind: string;
  readonly mediaStreamTrack: MediaStreamTrack;
  attach(): HTMLMediaElement;
  detach(element: HTMLMediaElement): HTMLMediaElement;
}

export interface RoomPublication {
  readonly trackSid: string;
  readonly source: Track.Source;
  readonly isMuted: boolean;
  readonly track?: RoomTrack | undefined;
}

export interface RoomParticipant {
  readonly identity: string;
  readonly name?: string | undefined;
  readonly isSpeaking: boolean;
  getTrackPublication(source: Track.Source): RoomPublication | undefined;
}

/** One of the user's own published tracks; its sender carries the encoding limits. */
export interface RoomLocalTrack extends RoomTrack {
  readonly sender?: RTCRtpSender | undefined;
}

export interface RoomLocalPublication extends RoomPublication {
  readonly track?: RoomLocalTrack | undefined;
}

export interface RoomLocalParticipant extends RoomParticipant {
  readonly isMicrophoneEnabled: boolean;
  getTrackPublication(source: Track.Source): RoomLocalPublication | undefined;
  setMicrophoneEnabled(enabled: boolean): Promise<unknown>;
  /** Captures with the SDK's default camera settings and publishes, or mutes the camera. */
  setCameraEnabled(enabled: boolean): Promise<unknown>;
  publishTrack(track: MediaStreamTrack, options: TrackPublishOptions): Promise<unknown>;
  unpublishTrack(track: MediaStreamTrack, stopOnUnpublish: boolean): Promise<unknown>;
}

export interface RoomRemoteParticipant extends RoomParticipant {
  setVolume(volume: number, source?: Track.Source.Microphone | Track.Source.ScreenShareAudio): void;
}

export interface VoiceRoom {
  readonly localParticipant: RoomLocalParticipant;
  readonly remoteParticipants: ReadonlyMap<string, RoomRemoteParticipant>;
  connect(url: string, token: string): Promise<void>;
  disconnect(): Promise<void>;
  switchActiveDevice(kind: MediaDeviceKind, deviceId: string): Promise<boolean>;
  /** Each event passes its own arguments; the engine's listeners name the ones they read. */
  on(event: RoomEvent, listener: (...args: any[]) => void): unknown;
}

/** The options a room is created with; a subset of the SDK's room options. */
export interface VoiceRoomOptions {
  adaptiveStream: boolean;
  dynacast: boolean;
  audioCaptureDefaults: {
    deviceId?: string | undefined;
    noiseSuppression: boolean;
    echoCancellation: boolean;
    autoGainControl: boolean;
  };
}

export type CreateVoiceRoom = (options: VoiceRoomOptions) => VoiceRoom;
