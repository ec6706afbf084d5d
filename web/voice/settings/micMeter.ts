// The microphone test: a level from 0 to 100 read from the analyser's waveform on every frame.

/** Any peak of 91 or more fills the meter, so ordinary speech reaches the top. */
const GAIN = 140;
const FFT_SIZE = 512;

/** The level of one waveform read: bytes centred on 128. */
export function meterLevel(samples: Uint8Array): number {
  let peak = 0;
  for (const sample of samples) peak = Math.max(peak, Math.abs(sample - 128));
  return Math.min(100, Math.round((peak / 128) * GAIN));
}

export interface MicTestMedia {
  getUserMedia(constraints: MediaStreamConstraints): Promise<MediaStream>;
  createAudioContext(): AudioContext;
  requestFrame(callback: () => void): number;
  cancelFrame(handle: number): void;
}

export const browserMicTestMedia: MicTestMedia = {
  getUserMedia: (constraints) => navigator.mediaDevices.getUserMedia(constraints),
  createAudioContext: () => new AudioContext(),
  requestFrame: (callback) => requestAnimationFrame(callback),
  cancelFrame: (handle) => cancelAnimationFrame(handle),
};

/** The chosen microphone exactly, else whichever the system gives. */
export function micConstraints(deviceId: string | undefined): MediaStreamConstraints {
  return { audio: deviceId ? { deviceId: { exact: deviceId } } : true };
}

/**
 * Opens the microphone and reports its level on every frame until the answered stopper runs.
 * Fails as `getUserMedia` fails; nothing is left open then.
 */
export async function startMicTest(
  deviceId: string | undefined,
  onLevel: (level: number) => void,
  media: MicTestMedia = browserMicTestMedia,
): Promise<() => void> {
  const stream = await media.getUserMedia(micConstraints(deviceId));
  const stopTracks = () => stream.getTracks().forEach((track) => track.stop());
  let context: AudioContext;
  let analyser: AnalyserNode;
  try {
    context = media.createAudioContext();
    analyser = context.createAnalyser();
    analyser.fftSize = FFT_SIZE;
    context.createMediaStreamSource(stream).connect(analyser);
  } catch (error) {
    stopTracks();
    throw error;
  }
  const samples = new Uint8Array(analyser.fftSize);
  let frame = 0;
  const read = () => {
    analyser.getByteTimeDomainData(samples);
    onLevel(meterLevel(samples));
    frame = media.requestFrame(read);
  };
  frame = media.requestFrame(read);
  return () => {
    media.cancelFrame(frame);
    stopTracks();
    void context.close().catch(() => undefined);
  };
}
