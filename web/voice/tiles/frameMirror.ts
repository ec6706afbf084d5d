// A screen tile shows its picture on a canvas rather than in the video element itself: the canvas
// is redrawn once per decoded frame, which keeps large shares smooth where the webview's own video
// layer stutters.

/** Used while the video does not know its size yet. */
const FALLBACK_SIZE = { width: 1280, height: 720 };

export type FrameScheduler = (video: HTMLVideoElement, draw: () => void) => () => void;

/** The element's own per-frame callback when it has one, else the next animation frame. */
export const nextFrame: FrameScheduler = (video, draw) => {
  if (typeof video.requestVideoFrameCallback === 'function') {
    const handle = video.requestVideoFrameCallback(draw);
    return () => video.cancelVideoFrameCallback(handle);
  }
  const handle = requestAnimationFrame(draw);
  return () => cancelAnimationFrame(handle);
};

export function drawFrame(
  video: HTMLVideoElement,
  canvas: HTMLCanvasElement,
  context: CanvasRenderingContext2D,
): void {
  if (video.readyState < HTMLMediaElement.HAVE_CURRENT_DATA) return;
  const width = video.videoWidth || FALLBACK_SIZE.width;
  const height = video.videoHeight || FALLBACK_SIZE.height;
  // Assigning a size clears the canvas, so only a real change may do it.
  if (canvas.width !== width) canvas.width = width;
  if (canvas.height !== height) canvas.height = height;
  context.drawImage(video, 0, 0, width, height);
}

/** Draws every new frame of the video onto the canvas until the returned stopper runs. */
export function mirrorFrames(
  video: HTMLVideoElement,
  canvas: HTMLCanvasElement,
  schedule: FrameScheduler = nextFrame,
): () => void {
  const context = canvas.getContext('2d', { alpha: false, desynchronized: true });
  if (!context) return () => undefined;
  let cancel = () => undefined as void;
  let stopped = false;
  const step = () => {
    if (stopped) return;
    drawFrame(video, canvas, context);
    cancel = schedule(video, step);
  };
  cancel = schedule(video, step);
  return () => {
    stopped = true;
    cancel();
  };
}
