import { EventEmitter } from 'node:events';
import { RoomEvent, Track } from 'livekit-client';
import type { TrackPublishOptions } from 'livekit-client';
import type {
  CreateVoiceRoom,
  RoomLocalParticipant,
  RoomPublication,
  RoomRemoteParticipant,
  RoomTrack,
  VoiceRoom,
  VoiceRoomOptions,
} from '../engine/roomShape';
import { FakeMediaTrack, FakeSender } from './fakeMedia';

// A stand-in for the SDK's room: an event emitter holding the participants and publications the
// engine reads, with helpers that play the server's part (people arriving, tracks subscribed).
// Like the real room it can take its time to connect and fail late, its connection can drop for
// good, and a capture asked for before it connects opens the device at once while the publish
// waits for the connection: leaving then does not stop that device, as it is not published yet.

export class FakeTrack implements RoomTrack {
  readonly attached: HTMLMediaElement[] = [];
  sender: RTCRtpSender | undefined;

  constructor(
    readonly kind: Track.Kind,
    readonly mediaStreamTrack: MediaStreamTrack = new FakeMediaTrack(kind as 'audio' | 'video').asTrack(),
  ) {}

  attach(): HTMLMediaElement {
    const element = document.createElement(this.kind === Track.Kind.Audio ? 'audio' : 'video');
    this.attached.push(element);
    return element;
  }

  detach(element: HTMLMediaElement): HTMLMediaElement {
    this.attached.splice(this.attached.indexOf(element), 1);
    return element;
  }
}

export interface FakePublication extends RoomPublication {
  isMuted: boolean;
  track: FakeTrack;
}

class FakeParticipant {
  isSpeaking = false;
  readonly publications = new Map<Track.Source, FakePublication>();

  constructor(
    readonly identity: string,
    readonly name?: string,
  ) {}

  getTrackPublication(source: Track.Source): FakePublication | undefined {
    return this.publications.get(source);
  }

  publish(
    source: Track.Source,
    trackSid: string,
    isMuted = false,
    media?: MediaStreamTrack,
  ): FakePublication {
    const kind = source === Track.Source.Camera || source === Track.Source.ScreenShare ? 'video' : 'audio';
    const publication = { trackSid, source, isMuted, track: new FakeTrack(kind as Track.Kind, media) };
    this.publications.set(source, publication);
    return publication;
  }
}

/** A publish or unpublish as the room was asked for it. */
export interface PublishRequest {
  track: MediaStreamTrack;
  options: TrackPublishOptions;
}

export class FakeLocalParticipant extends FakeParticipant implements RoomLocalParticipant {
  isMicrophoneEnabled = false;
  /** Every device track this participant opened, in order. */
  readonly captured: FakeMediaTrack[] = [];
  /** Whether the microphone was ever on air: published or unmuted while the room was connected. */
  micWasOnAir = false;
  readonly micRequests: boolean[] = [];
  micFailure: Error | null = null;

  readonly cameraRequests: boolean[] = [];
  cameraFailure: Error | null = null;
  readonly published: PublishRequest[] = [];
  readonly unpublished: MediaStreamTrack[] = [];
  /** Fails publishing tracks of this source. */
  publishFailure: { source: Track.Source; error: Error } | null = null;
  private sids = 0;

  constructor(
    identity: string,
    name: string,
    /** Settles once the room is connected; stays pending while it is not. */
    private readonly connected: () => Promise<void>,
  ) {
    super(identity, name);
  }

  async setMicrophoneEnabled(enabled: boolean): Promise<void> {
    this.micRequests.push(enabled);
    if (this.micFailure) throw this.micFailure;
    await this.setSourceEnabled(Track.Source.Microphone, enabled);
    this.isMicrophoneEnabled = enabled;
    if (enabled) this.micWasOnAir = true;
  }

  async setCameraEnabled(enabled: boolean): Promise<void> {
    this.cameraRequests.push(enabled);
    if (this.cameraFailure) throw this.cameraFailure;
    await this.setSourceEnabled(Track.Source.Camera, enabled);
  }

  /** The tracks of the current publications; the room stops these when it disconnects. */
  publishedTracks(): FakeMediaTrack[] {
    return [...this.publications.values()].map(
      (publication) => publication.track.mediaStreamTrack as unknown as FakeMediaTrack,
    );
  }

  /** Opens the device at once, publishes once connected; a later call only mutes or unmutes. */
  private async setSourceEnabled(source: Track.Source, enabled: boolean): Promise<void> {
    const current = this.publications.get(source);
    if (current) {
      current.isMuted = !enabled;
      return;
    }
    if (!enabled) return;
    const device = new FakeMediaTrack(source === Track.Source.Camera ? 'video' : 'audio');
    this.captured.push(device);
    await this.connected();
    this.publish(source, this.nextSid(), false, device.asTrack());
  }

  async publishTrack(track: MediaStreamTrack, options: TrackPublishOptions): Promise<void> {
    const source = options.source ?? Track.Source.Unknown;
    if (this.publishFailure?.source === source) throw this.publishFailure.error;
    this.published.push({ track, options });
    const publication = this.publish(source, this.nextSid(), false, track);
    publication.track.sender = new FakeSender().asSender();
  }

  async unpublishTrack(track: MediaStreamTrack, stopOnUnpublish: boolean): Promise<void> {
    for (const [source, publication] of this.publications) {
      if (publication.track.mediaStreamTrack === track) this.publications.delete(source);
    }
    this.unpublished.push(track);
    if (stopOnUnpublish) track.stop();
  }

  private nextSid(): string {
    this.sids += 1;
    return `local-${this.sids}`;
  }
}

export class FakeRemoteParticipant extends FakeParticipant implements RoomRemoteParticipant {
  readonly volumes = new Map<string, number>();

  setVolume(volume: number, source: Track.Source = Track.Source.Microphone): void {
    this.volumes.set(source, volume);
  }

  /** The playback volume of the person's voice as last set by the engine. */
  get volume(): number | undefined {
    return this.volumes.get(Track.Source.Microphone);
  }
}

type ConnectionState = 'disconnected' | 'connecting' | 'connected';

export class FakeRoom extends EventEmitter implements VoiceRoom {
  readonly localParticipant: FakeLocalParticipant;
  readonly remoteParticipants = new Map<string, FakeRemoteParticipant>();
  readonly switchedDevices: [MediaDeviceKind, string][] = [];
  state: ConnectionState = 'disconnected';
  connectedWith: { url: string; token: string } | null = null;
  connectFailure: Error | null = null;
  /** Connecting waits for `finishConnecting` or `failConnecting` instead of ending at once. */
  slow = false;
  disconnectCalls = 0;
  private pending: { finish(): void; fail(error: Error): void } | null = null;
  private readonly connection: Promise<void>;
  private markConnected = () => undefined as void;

  constructor(
    readonly options: VoiceRoomOptions,
    localIdentity: string,
  ) {
    super();
    this.connection = new Promise((resolve) => (this.markConnected = resolve));
    this.localParticipant = new FakeLocalParticipant(localIdentity, 'Я', () => this.connection);
  }

  async connect(url: string, token: string): Promise<void> {
    this.state = 'connecting';
    if (this.slow) {
      await new Promise<void>((finish, fail) => (this.pending = { finish, fail }));
      this.pending = null;
    }
    if (this.connectFailure) {
      this.state = 'disconnected';
      throw this.connectFailure;
    }
    this.state = 'connected';
    this.connectedWith = { url, token };
    this.markConnected();
  }

  finishConnecting(): void {
    this.pending?.finish();
  }

  /** The media server answered late, with a failure. */
  failConnecting(error: Error): void {
    this.state = 'disconnected';
    this.pending?.fail(error);
  }

  /** Like the SDK: a connect still running is abandoned, and the published tracks are stopped. */
  async disconnect(): Promise<void> {
    this.disconnectCalls += 1;
    this.pending?.fail(new Error('Client initiated disconnect'));
    for (const track of this.localParticipant.publishedTracks()) track.stop();
    const wasOpen = this.state !== 'disconnected';
    this.state = 'disconnected';
    if (wasOpen) this.emit(RoomEvent.Disconnected);
  }

  /** The connection is lost and the SDK's own reconnects gave up. */
  drop(): void {
    this.state = 'disconnected';
    this.emit(RoomEvent.Disconnected);
  }

  async switchActiveDevice(kind: MediaDeviceKind, deviceId: string): Promise<boolean> {
    this.switchedDevices.push([kind, deviceId]);
    return true;
  }

  /** Someone who was in the room before the connection: listed, but no event is sent. */
  seat(identity: string, name?: string): FakeRemoteParticipant {
    const participant = new FakeRemoteParticipant(identity, name);
    this.remoteParticipants.set(identity, participant);
    return participant;
  }

  arrive(identity: string, name?: string): FakeRemoteParticipant {
    const participant = this.seat(identity, name);
    this.emit(RoomEvent.ParticipantConnected, participant);
    return participant;
  }

  depart(identity: string): void {
    const participant = this.remoteParticipants.get(identity);
    this.remoteParticipants.delete(identity);
    this.emit(RoomEvent.ParticipantDisconnected, participant);
  }

  /** Publishes a track of the participant and subscribes this client to it. */
  subscribe(participant: FakeRemoteParticipant, source: Track.Source, trackSid: string): FakePublication {
    const publication = participant.publish(source, trackSid);
    this.emit(RoomEvent.TrackSubscribed, publication.track, publication, participant);
    return publication;
  }

  unsubscribe(participant: FakeRemoteParticipant, source: Track.Source): void {
    const publication = participant.publications.get(source);
    participant.publications.delete(source);
    this.emit(RoomEvent.TrackUnsubscribed, publication?.track, publication, participant);
  }
}

/** Creates fake rooms for the given local identity and keeps every one created, newest last. */
export function fakeRooms(localIdentity = 'me', prepare: (room: FakeRoom) => void = () => undefined) {
  const rooms: FakeRoom[] = [];
  const create: CreateVoiceRoom = (options) => {
    const room = new FakeRoom(options, localIdentity);
    prepare(room);
    rooms.push(room);
    return room;
  };
  return {
    create,
    rooms,
    get last(): FakeRoom {
      const room = rooms.at(-1);
      if (!room) throw new Error('no room was created');
      return room;
    },
  };
}
