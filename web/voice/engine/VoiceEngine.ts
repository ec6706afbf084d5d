import { RoomEvent, Track } from 'livekit-client';
import { invoke, isInsideHost } from '../../core/host';
import type { VoicePrefs } from '../../core/settings';
import {
  connectFailureReason,
  isCancellation,
  logVoiceFailure,
  messageOf,
  microphoneFailureReason,
} from './errors';
import type {
  CreateVoiceRoom,
  RoomLocalParticipant,
  RoomPublication,
  RoomRemoteParticipant,
  RoomTrack,
  VoiceRoom,
} from './roomShape';
import {
  applyResolution,
  captureDisplay,
  displayCaptureOptions,
  publishCapture,
  unpublishSource,
  type CaptureDisplay,
  type SourceChoice,
} from './screenCapture';
import {
  resolutionFor,
  type ScreenLimits,
  type ScreenResolution,
  type ScreenSettings,
} from './screenQuality';
import { collectTiles, roomSnapshot } from './snapshot';
import { EMPTY_SNAPSHOT, SCREEN_SUFFIX, type VoiceSnapshot, type VoiceTile } from './voiceSnapshot';

export interface VoiceEngineCallbacks {
  onState(snapshot: VoiceSnapshot): void;
  /** A Russian message for the error banner. */
  onError(message: string): void;
  /** The connection dropped and the SDK could not bring it back; the room is already let go. */
  onLost(reason: string): void;
}

const ROOM_CHANGES = [
  RoomEvent.ParticipantConnected,
  RoomEvent.ParticipantDisconnected,
  RoomEvent.ActiveSpeakersChanged,
  RoomEvent.TrackMuted,
  RoomEvent.TrackUnmuted,
  RoomEvent.LocalTrackPublished,
  RoomEvent.LocalTrackUnpublished,
];

const DEFAULT_PREFS: VoicePrefs = { noiseSuppression: true, echoCancellation: true, autoGainControl: true };

function clampUnit(value: number): number {
  return Number.isFinite(value) ? Math.min(1, Math.max(0, value)) : 1;
}

const LOCAL_SOURCES = [
  Track.Source.Microphone,
  Track.Source.Camera,
  Track.Source.ScreenShare,
  Track.Source.ScreenShareAudio,
];

const LOST_CONNECTION = 'связь с медиасервером прервалась. Подключитесь снова';

function stopTracks(stream: MediaStream): void {
  for (const track of stream.getTracks()) track.stop();
}

/** Ends the user's devices of a room at once, whatever the room itself still has to say. */
function stopLocalTracks(local: RoomLocalParticipant, sources = LOCAL_SOURCES): void {
  for (const source of sources) local.getTrackPublication(source)?.track?.mediaStreamTrack.stop();
}

function playbackKey(identity: string, trackSid: string): string {
  return `${identity}:${trackSid}`;
}

/** The one long-lived object over the media room: playback, deafening, volumes and snapshots. */
export class VoiceEngine {
  room: VoiceRoom | null = null;
  /** The room once its connection is made; capture and the microphone wait for this. */
  private connectedRoom: VoiceRoom | null = null;
  /**
   * The microphone as last asked for. While the room connects the wish is only kept, and the one
   * current when the connection is made is applied, so a mute pressed meanwhile is never lost.
   */
  private micWanted = false;
  readonly audioEls = new Map<string, HTMLMediaElement>();
  deafened = false;
  prefs: VoicePrefs = { ...DEFAULT_PREFS };
  globalVolume = 1;
  /** Kept across rooms, so a quieted person stays quiet in the next channel too; not across accounts. */
  readonly participantVolumes = new Map<string, number>();

  constructor(
    private readonly callbacks: VoiceEngineCallbacks,
    private readonly createRoom: CreateVoiceRoom,
    private readonly display: CaptureDisplay = captureDisplay,
  ) {}

  applyPrefs(patch: Partial<VoicePrefs>): void {
    const previous = this.prefs;
    this.prefs = { ...previous, ...patch };
    if (!this.room) return;
    if (patch.inputDeviceId && patch.inputDeviceId !== previous.inputDeviceId) {
      this.switchDevice('audioinput', patch.inputDeviceId);
    }
    if (patch.outputDeviceId && patch.outputDeviceId !== previous.outputDeviceId) {
      this.switchDevice('audiooutput', patch.outputDeviceId);
    }
  }

  async connect(url: string, token: string, micEnabled = true): Promise<void> {
    if (this.room) await this.disconnect();
    const room = this.createRoom({
      adaptiveStream: false,
      dynacast: false,
      audioCaptureDefaults: {
        deviceId: this.prefs.inputDeviceId,
        noiseSuppression: this.prefs.noiseSuppression,
        echoCancellation: this.prefs.echoCancellation,
        autoGainControl: this.prefs.autoGainControl,
      },
    });
    this.room = room;
    this.micWanted = micEnabled;
    this.subscribe(room);
    try {
      await room.connect(url, token);
    } catch (error) {
      logVoiceFailure('connecting the room failed', error);
      if (this.room === room) await this.disconnect().catch(() => undefined);
      throw new Error(connectFailureReason(error), { cause: error });
    }
    if (this.room !== room) return;
    this.connectedRoom = room;
    if (this.prefs.outputDeviceId) this.switchDevice('audiooutput', this.prefs.outputDeviceId);
    this.report();
    // The user is in the room already; a microphone that cannot open is told, not a failed join.
    this.setMicEnabled(this.micWanted).catch((error: unknown) => {
      if (this.room === room) {
        logVoiceFailure('opening the microphone failed', error);
        this.callbacks.onError(`Не удалось включить микрофон: ${microphoneFailureReason(error)}`);
      }
    });
  }

  /** Leaves the room; the user's devices stop at once, before the room has finished leaving. */
  async disconnect(): Promise<void> {
    const room = this.room;
    this.removeAllPlayback();
    this.room = null;
    this.connectedRoom = null;
    this.deafened = false;
    if (room) stopLocalTracks(room.localParticipant);
    try {
      await room?.disconnect();
    } finally {
      this.report();
    }
  }

  async setMicEnabled(enabled: boolean): Promise<void> {
    this.micWanted = enabled;
    const room = this.connectedOnly();
    if (!room) return;
    await room.localParticipant.setMicrophoneEnabled(enabled);
    this.reportFor(room);
  }

  /** Per-person volumes belong to the account that chose them. */
  forgetParticipantVolumes(): void {
    this.participantVolumes.clear();
    for (const remote of this.room?.remoteParticipants.values() ?? []) this.applyVolume(remote);
  }

  setDeafened(deafened: boolean): void {
    this.deafened = deafened;
    for (const [key, element] of this.audioEls) element.muted = deafened || this.isOwnScreenKey(key);
    if (deafened) this.setMicEnabled(false).catch(() => undefined);
    this.report();
  }

  participantCount(): number {
    if (!this.room) return 0;
    const others = [...this.room.remoteParticipants.values()].filter(
      (remote) => !remote.identity.endsWith(SCREEN_SUFFIX),
    );
    return 1 + others.length;
  }

  setVolume(volume: number): void {
    this.globalVolume = clampUnit(volume);
    for (const remote of this.room?.remoteParticipants.values() ?? []) this.applyVolume(remote);
  }

  setParticipantVolume(identity: string, volume: number): void {
    this.participantVolumes.set(identity, clampUnit(volume));
    const remote = this.findRemote(identity);
    if (remote) this.applyVolume(remote);
    this.report();
  }

  /** A person's own volume when one was chosen, else the master volume; never the two multiplied. */
  effectiveVolume(identity: string): number {
    return this.participantVolumes.get(identity) ?? this.globalVolume;
  }

  resolutionFor(settings: ScreenSettings, limits: ScreenLimits): ScreenResolution {
    return resolutionFor(settings, limits);
  }

  /**
   * Captures through the webview's own chooser and publishes from the user's participant. Answers
   * whether a share went out; a cancelled chooser is the user's choice and reports nothing.
   */
  async startScreenShare(
    settings: ScreenSettings,
    limits: ScreenLimits,
    choice?: SourceChoice,
  ): Promise<boolean> {
    const room = this.connectedOnly();
    if (!room) return false;
    const resolution = resolutionFor(settings, limits);
    let stream: MediaStream | null = null;
    try {
      stream = await this.display(displayCaptureOptions(resolution, settings, choice));
      if (this.room !== room) {
        stopTracks(stream);
        return false;
      }
      await this.unpublishScreen(room);
      const video = await publishCapture(room.localParticipant, stream, resolution, settings.fps);
      if (this.room !== room) {
        stopTracks(stream);
        return false;
      }
      video.addEventListener('ended', () => {
        if (this.room === room) void this.stopScreenShare();
      });
      return true;
    } catch (error) {
      // Half a share (a picture without its sound, a capture nobody receives) is worse than none.
      if (stream) stopTracks(stream);
      await this.unpublishScreen(room);
      if (this.room === room && !isCancellation(error)) {
        this.callbacks.onError(`Стрим экрана не удался: ${messageOf(error)}`);
      }
      return false;
    } finally {
      this.reportFor(room);
    }
  }

  /** A new quality or frame rate for the share that is running. */
  async applyScreenQuality(settings: ScreenSettings, limits: ScreenLimits): Promise<void> {
    const resolution = resolutionFor(settings, limits);
    if (isInsideHost()) {
      invoke('set_native_screen_height', { height: resolution.height }).catch(() => undefined);
    }
    const publication = this.room?.localParticipant.getTrackPublication(Track.Source.ScreenShare);
    if (publication) await applyResolution(publication, resolution);
  }

  async stopScreenShare(): Promise<void> {
    const room = this.room;
    if (room) await this.unpublishScreen(room);
    this.report();
  }

  /** Only in a connected room: a camera opened before the connection could outlive a failed join. */
  async setCameraEnabled(enabled: boolean): Promise<void> {
    const room = this.connectedOnly();
    if (!room) return;
    const local = room.localParticipant;
    try {
      if (!enabled) await unpublishSource(local, Track.Source.Camera);
      await local.setCameraEnabled(enabled);
      // Left while the camera was opening: it must not stay on with nothing left to stop it.
      if (this.room !== room) stopLocalTracks(local, [Track.Source.Camera]);
    } catch (error) {
      if (this.room === room && !isCancellation(error)) {
        const failed = enabled ? 'Камера не включилась' : 'Камера не выключилась';
        this.callbacks.onError(`${failed}: ${messageOf(error)}`);
      }
    } finally {
      this.reportFor(room);
    }
  }

  collectTiles(source: Track.Source): VoiceTile[] {
    return this.room ? collectTiles(this.room, source) : [];
  }

  private async unpublishScreen(room: VoiceRoom): Promise<void> {
    const local = room.localParticipant;
    await Promise.allSettled([
      unpublishSource(local, Track.Source.ScreenShare),
      unpublishSource(local, Track.Source.ScreenShareAudio),
    ]);
  }

  private subscribe(room: VoiceRoom): void {
    const report = () => this.reportFor(room);
    for (const event of ROOM_CHANGES) room.on(event, report);
    room.on(
      RoomEvent.TrackSubscribed,
      (track: RoomTrack, publication: RoomPublication, participant: RoomRemoteParticipant) => {
        if (this.room !== room) return;
        if (track.kind === Track.Kind.Audio) this.attachPlayback(track, publication, participant);
        this.report();
      },
    );
    room.on(
      RoomEvent.TrackUnsubscribed,
      (track: RoomTrack, publication: RoomPublication, participant: RoomRemoteParticipant) => {
        if (this.room !== room) return;
        this.detachPlayback(track, playbackKey(participant.identity, publication.trackSid));
        this.report();
      },
    );
    room.on(RoomEvent.Disconnected, () => {
      if (this.room !== room) return;
      if (this.connectedRoom !== room) {
        // Still connecting: the connect itself fails and says why.
        this.removeAllPlayback();
        this.report();
        return;
      }
      // Short drops are mended inside the SDK; this one it gave up on, so the room is over.
      void this.disconnect().catch(() => undefined);
      this.callbacks.onLost(LOST_CONNECTION);
    });
  }

  private attachPlayback(
    track: RoomTrack,
    publication: RoomPublication,
    participant: RoomRemoteParticipant,
  ): void {
    const key = playbackKey(participant.identity, publication.trackSid);
    const element = track.attach();
    element.autoplay = true;
    element.hidden = true;
    element.muted = this.deafened || this.isOwnScreenKey(key);
    document.body.append(element);
    this.audioEls.set(key, element);
    this.applyVolume(participant);
  }

  private detachPlayback(track: RoomTrack, key: string): void {
    const element = this.audioEls.get(key);
    if (!element) return;
    track.detach(element);
    element.remove();
    this.audioEls.delete(key);
  }

  private removeAllPlayback(): void {
    for (const element of this.audioEls.values()) {
      element.srcObject = null;
      element.remove();
    }
    this.audioEls.clear();
  }

  /** One's own capture participant carries the sound being shared; hearing it back would echo. */
  private isOwnScreenKey(key: string): boolean {
    const local = this.room?.localParticipant.identity;
    return local !== undefined && key.startsWith(`${local}${SCREEN_SUFFIX}:`);
  }

  private applyVolume(remote: RoomRemoteParticipant): void {
    const volume = this.effectiveVolume(remote.identity);
    remote.setVolume(volume);
    remote.setVolume(volume, Track.Source.ScreenShareAudio);
  }

  private findRemote(identity: string): RoomRemoteParticipant | undefined {
    return [...(this.room?.remoteParticipants.values() ?? [])].find((remote) => remote.identity === identity);
  }

  private switchDevice(kind: MediaDeviceKind, deviceId: string): void {
    this.room?.switchActiveDevice(kind, deviceId).catch(() => undefined);
  }

  private connectedOnly(): VoiceRoom | null {
    return this.room !== null && this.room === this.connectedRoom ? this.room : null;
  }

  private reportFor(room: VoiceRoom): void {
    if (this.room === room) this.report();
  }

  private report(): void {
    const room = this.room;
    this.callbacks.onState(
      room ? roomSnapshot(room, (identity) => this.effectiveVolume(identity)) : EMPTY_SNAPSHOT,
    );
  }
}
