import type { ScreenQuality } from '../../core/settings';

// What a screen share may send: the user's choice bounded by what the service allows this user in
// this channel. The client never sends more than the service's limits.

export interface ScreenSettings {
  quality: ScreenQuality;
  fps: number;
  /** Share the system sound too. */
  audio: boolean;
}

/** The service's limits for one share, from its screen token answer. */
export interface ScreenLimits {
  maxHeight: number;
  maxFps: number;
}

export interface ScreenResolution {
  width: number;
  height: number;
  frameRate: number;
}

const BASE_SIZES: Record<ScreenQuality, { width: number; height: number }> = {
  auto: { width: 1920, height: 1080 },
  '480p': { width: 854, height: 480 },
  '720p': { width: 1280, height: 720 },
  '1080p': { width: 1920, height: 1080 },
  '1440p': { width: 2560, height: 1440 },
};

/** The height a native capture is asked for; 0 lets it keep the source's own size. */
const NATIVE_HEIGHTS: Record<ScreenQuality, number> = {
  auto: 0,
  '480p': 480,
  '720p': 720,
  '1080p': 1080,
  '1440p': 1440,
};

export function resolutionFor(settings: ScreenSettings, limits: ScreenLimits): ScreenResolution {
  const base = BASE_SIZES[settings.quality];
  const height = Math.min(base.height, limits.maxHeight);
  return {
    width: Math.round((base.width / base.height) * height),
    height,
    frameRate: Math.min(settings.fps, limits.maxFps),
  };
}

/** Bits per second for a picture of this height. */
export function bitrateFor(height: number): number {
  if (height >= 1080) return 8_000_000;
  if (height >= 720) return 4_000_000;
  return 2_500_000;
}

/** Slow shares are mostly text and still pictures; keep them sharp rather than fluid. */
export function contentHintFor(fps: number): 'motion' | 'detail' {
  return fps >= 30 ? 'motion' : 'detail';
}

export function nativeHeightFor(quality: ScreenQuality): number {
  return NATIVE_HEIGHTS[quality];
}
