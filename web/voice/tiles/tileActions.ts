import { isInsideHost, setCurrentWindowFullscreen } from '../../core/host';

// What a tile's buttons do outside the tile itself: the main window's full screen and the
// picture-in-picture window. Each may be refused by the webview; the tile then stays as it was.

/** Inside the host the window itself goes full screen; in a browser the page asks for it. */
export function setWindowFullscreen(on: boolean): void {
  if (isInsideHost()) {
    setCurrentWindowFullscreen(on).catch(() => undefined);
    return;
  }
  const page = document.documentElement;
  const change = on
    ? page.requestFullscreen?.()
    : document.fullscreenElement
      ? document.exitFullscreen?.()
      : undefined;
  change?.catch(() => undefined);
}

export function togglePictureInPicture(video: HTMLVideoElement): void {
  const change =
    document.pictureInPictureElement === video
      ? document.exitPictureInPicture?.()
      : video.requestPictureInPicture?.();
  change?.catch(() => undefined);
}

/** The one media stream a tile's video element plays. */
export function streamOf(track: MediaStreamTrack): MediaStream {
  return new MediaStream([track]);
}
