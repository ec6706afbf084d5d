import { Track } from 'livekit-client';
import type { RoomLocalParticipant, RoomLocalPublication } from './roomShape';
import { bitrateFor, contentHintFor, type ScreenResolution, type ScreenSettings } from './screenQuality';

// The webview's own screen capture and its publication from the user's participant.

/** The picker's answer on the native path; on the webview path the system's chooser decides. */
export type SourceChoice = { kind: 'screen'; screenId: number } | { kind: 'window'; windowId: number };

/** The capture request, with the newer members the DOM typings may not list yet. */
export interface DisplayCaptureOptions {
  video: { width: ConstrainULong; height: ConstrainULong; frameRate: ConstrainDouble };
  audio: boolean;
  systemAudio: 'include' | 'exclude';
  selfBrowserSurface: 'exclude';
  monitorTypeSurfaces?: 'exclude';
}

export type CaptureDisplay = (options: DisplayCaptureOptions) => Promise<MediaStream>;

export const captureDisplay: CaptureDisplay = (options) =>
  navigator.mediaDevices.getDisplayMedia(options as DisplayMediaStreamOptions);

/** Each dimension asked for exactly, never above: the limits come from the service. */
export function resolutionConstraints(resolution: ScreenResolution) {
  return {
    width: { ideal: resolution.width, max: resolution.width },
    height: { ideal: resolution.height, max: resolution.height },
    frameRate: { ideal: resolution.frameRate, max: resolution.frameRate },
  };
}

export function displayCaptureOptions(
  resolution: ScreenResolution,
  settings: ScreenSettings,
  choice?: SourceChoice,
): DisplayCaptureOptions {
  return {
    video: resolutionConstraints(resolution),
    audio: settings.audio,
    systemAudio: settings.audio ? 'include' : 'exclude',
    selfBrowserSurface: 'exclude',
    ...(choice?.kind === 'window' ? { monitorTypeSurfaces: 'exclude' as const } : {}),
  };
}

/** Publishes the capture's picture and, when it has one, its sound; answers the picture's track. */
export async function publishCapture(
  local: RoomLocalParticipant,
  stream: MediaStream,
  resolution: ScreenResolution,
  fps: number,
): Promise<MediaStreamTrack> {
  const [video] = stream.getVideoTracks();
  if (!video) throw new Error('источник не вернул видео');
  video.contentHint = contentHintFor(fps);
  await local.publishTrack(video, {
    source: Track.Source.ScreenShare,
    name: 'screen',
    simulcast: false,
    screenShareEncoding: { maxBitrate: bitrateFor(resolution.height), maxFramerate: resolution.frameRate },
  });
  const [audio] = stream.getAudioTracks();
  if (audio) await local.publishTrack(audio, { source: Track.Source.ScreenShareAudio, name: 'screen-audio' });
  return video;
}

/** Unpublishes and stops the user's track of this source, when there is one. */
export async function unpublishSource(local: RoomLocalParticipant, source: Track.Source): Promise<void> {
  const track = local.getTrackPublication(source)?.track?.mediaStreamTrack;
  if (!track) return;
  try {
    await local.unpublishTrack(track, true);
  } finally {
    // Stopping ends the system's "sharing" indicator even when the room could not be told.
    track.stop();
  }
}

/** A running share's new size and rate; each step may fail alone without stopping the share. */
export async function applyResolution(
  publication: RoomLocalPublication,
  resolution: ScreenResolution,
): Promise<void> {
  const track = publication.track;
  if (!track) return;
  await track.mediaStreamTrack.applyConstraints(resolutionConstraints(resolution)).catch(() => undefined);
  const sender = track.sender;
  if (!sender) return;
  try {
    const parameters = sender.getParameters();
    const [first] = parameters.encodings ?? [];
    if (!first) return;
    first.maxBitrate = bitrateFor(resolution.height);
    await sender.setParameters(parameters);
  } catch {
    // The picture keeps its previous bitrate; the new size still applies.
  }
}
