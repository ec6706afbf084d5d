import { Monitor, Video } from 'lucide-react';
import { useEffect, useRef, useState, type RefObject } from 'react';
import type { VoiceTile } from '../engine';
import { mirrorFrames } from './frameMirror';
import { setWindowFullscreen, streamOf, togglePictureInPicture } from './tileActions';
import { OwnTileControls, TileVolume, ViewerControls } from './TileControls';

function useTrackStream(video: RefObject<HTMLVideoElement | null>, track: MediaStreamTrack): void {
  useEffect(() => {
    const element = video.current;
    if (!element) return;
    element.srcObject = streamOf(track);
    return () => {
      element.srcObject = null;
    };
  }, [video, track]);
}

function useFrameMirror(
  video: RefObject<HTMLVideoElement | null>,
  canvas: RefObject<HTMLCanvasElement | null>,
  active: boolean,
): void {
  useEffect(() => {
    if (!active || !video.current || !canvas.current) return;
    return mirrorFrames(video.current, canvas.current);
  }, [video, canvas, active]);
}

/**
 * Full screen is the tile's mark plus the window's own full screen; Escape leaves both, and so
 * does the tile going away (the share ended), so the window is never left full screen and empty.
 */
function useTileFullscreen(): [boolean, () => void] {
  const [fullscreen, setFullscreen] = useState(false);
  const change = (on: boolean) => {
    setFullscreen(on);
    setWindowFullscreen(on);
  };
  useEffect(() => {
    if (!fullscreen) return;
    const onKeyDown = (event: KeyboardEvent) => {
      if (event.key === 'Escape') change(false);
    };
    window.addEventListener('keydown', onKeyDown);
    return () => window.removeEventListener('keydown', onKeyDown);
  }, [fullscreen]);
  const shown = useRef(fullscreen);
  shown.current = fullscreen;
  useEffect(() => () => void (shown.current && setWindowFullscreen(false)), []);
  return [fullscreen, () => change(!fullscreen)];
}

function tileClass(camera: boolean, paused: boolean, fullscreen: boolean): string {
  return ['screen-tile', camera && 'is-camera', paused && 'is-paused', fullscreen && 'is-fullscreen']
    .filter(Boolean)
    .join(' ');
}

export interface ScreenTileProps {
  tile: VoiceTile;
  camera: boolean;
  /** The tile of the signed-in user. */
  own: boolean;
}

export function ScreenTile({ tile, camera, own }: ScreenTileProps) {
  const video = useRef<HTMLVideoElement>(null);
  const canvas = useRef<HTMLCanvasElement>(null);
  const [pausedLocally, setPausedLocally] = useState(false);
  const [fullscreen, toggleFullscreen] = useTileFullscreen();
  useTrackStream(video, tile.track);
  useFrameMirror(video, canvas, !camera);
  const paused = tile.paused || pausedLocally;
  const togglePause = () => {
    const element = video.current;
    if (pausedLocally) void element?.play().catch(() => undefined);
    else element?.pause();
    setPausedLocally(!pausedLocally);
  };
  const CaptionIcon = camera ? Video : Monitor;
  return (
    <div className={tileClass(camera, paused, fullscreen)}>
      <video
        ref={video}
        className={camera ? 'screen-tile-video' : 'screen-tile-source'}
        autoPlay
        playsInline
        muted
      />
      {!camera && <canvas ref={canvas} className="screen-tile-canvas" />}
      {paused && <div className="screen-tile-paused">На паузе{pausedLocally && ' (только у вас)'}</div>}
      <div className="screen-tile-caption">
        <CaptionIcon size={14} aria-hidden />
        <span>{own ? 'Вы транслируете' : tile.name}</span>
      </div>
      <div className="screen-tile-controls">
        {!camera && (
          <ViewerControls
            pausedLocally={pausedLocally}
            fullscreen={fullscreen}
            onPause={togglePause}
            onPictureInPicture={() => video.current && togglePictureInPicture(video.current)}
            onFullscreen={toggleFullscreen}
          />
        )}
        {own ? <OwnTileControls camera={camera} /> : <TileVolume tile={tile} />}
      </div>
    </div>
  );
}
