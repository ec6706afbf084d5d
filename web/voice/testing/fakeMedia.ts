import type { CaptureDisplay, DisplayCaptureOptions } from '../engine/screenCapture';

// Stand-ins for the webview's media objects: tracks that record what is done to them, streams,
// a sender with one encoding, and a display capture that answers what the test decides.

export class FakeMediaTrack extends EventTarget {
  readonly id: string;
  contentHint = '';
  readyState: MediaStreamTrackState = 'live';
  readonly appliedConstraints: MediaTrackConstraints[] = [];
  constraintFailure: Error | null = null;
  private static count = 0;

  constructor(readonly kind: 'audio' | 'video') {
    super();
    FakeMediaTrack.count += 1;
    this.id = `${kind}-${FakeMediaTrack.count}`;
  }

  get stopped(): boolean {
    return this.readyState === 'ended';
  }

  stop(): void {
    this.readyState = 'ended';
  }

  async applyConstraints(constraints: MediaTrackConstraints): Promise<void> {
    if (this.constraintFailure) throw this.constraintFailure;
    this.appliedConstraints.push(constraints);
  }

  /** The user stopped sharing from the system's own control. */
  endFromSystem(): void {
    this.readyState = 'ended';
    this.dispatchEvent(new Event('ended'));
  }

  asTrack(): MediaStreamTrack {
    return this as unknown as MediaStreamTrack;
  }
}

export function fakeStream(...tracks: FakeMediaTrack[]): MediaStream {
  const of = (kind: string) => tracks.filter((track) => track.kind === kind).map((track) => track.asTrack());
  return {
    getTracks: () => tracks.map((track) => track.asTrack()),
    getVideoTracks: () => of('video'),
    getAudioTracks: () => of('audio'),
  } as unknown as MediaStream;
}

export class FakeSender {
  readonly parameters: RTCRtpSendParameters = {
    encodings: [{ maxBitrate: 1 }],
  } as RTCRtpSendParameters;
  readonly sent: RTCRtpSendParameters[] = [];

  getParameters(): RTCRtpSendParameters {
    return structuredClone(this.parameters);
  }

  async setParameters(parameters: RTCRtpSendParameters): Promise<void> {
    this.sent.push(parameters);
  }

  asSender(): RTCRtpSender {
    return this as unknown as RTCRtpSender;
  }
}

/** A display capture whose answer (a stream or a failure) the test sets; every request is kept. */
export function fakeDisplay() {
  const requests: DisplayCaptureOptions[] = [];
  const state = {
    requests,
    answer: (): Promise<MediaStream> => Promise.resolve(fakeStream(new FakeMediaTrack('video'))),
    capture: ((options) => {
      requests.push(options);
      return state.answer();
    }) as CaptureDisplay,
  };
  return state;
}
