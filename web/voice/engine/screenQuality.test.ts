import { describe, expect, it } from 'vitest';
import type { ScreenQuality } from '../../core/settings';
import { isCancellation } from './errors';
import { bitrateFor, contentHintFor, resolutionFor } from './screenQuality';

describe('resolutionFor and the bitrate rule', () => {
  it.each<[ScreenQuality, number, number, number, [number, number, number], number]>([
    // quality, fps, max height, max fps → width × height @ rate, bitrate
    ['1080p', 60, 720, 30, [1280, 720, 30], 4_000_000],
    ['auto', 30, 480, 60, [853, 480, 30], 2_500_000],
    ['1440p', 30, 1440, 60, [2560, 1440, 30], 8_000_000],
    ['480p', 15, 1080, 60, [854, 480, 15], 2_500_000],
    ['720p', 60, 1080, 60, [1280, 720, 60], 4_000_000],
    ['auto', 60, 1080, 60, [1920, 1080, 60], 8_000_000],
  ])('%s at %i fps under %i/%i', (quality, fps, maxHeight, maxFps, [width, height, frameRate], bitrate) => {
    const resolution = resolutionFor({ quality, fps, audio: true }, { maxHeight, maxFps });
    expect(resolution).toEqual({ width, height, frameRate });
    expect(bitrateFor(resolution.height)).toBe(bitrate);
  });

  it.each([
    [15, 'detail'],
    [29, 'detail'],
    [30, 'motion'],
    [60, 'motion'],
  ])('%i fps is hinted as %s', (fps, hint) => {
    expect(contentHintFor(fps)).toBe(hint);
  });
});

describe('a cancelled or refused capture', () => {
  const named = (name: string, message: string) => Object.assign(new Error(message), { name });
  it.each<[unknown, boolean]>([
    [named('NotAllowedError', 'Permission denied by user'), true],
    [named('NotAllowedError', 'The request is not allowed'), true],
    [named('AbortError', 'Starting videoinput failed'), true],
    [new Error('User cancelled the chooser'), true],
    [new Error('Access DENIED'), true],
    ['permission dismissed', true],
    [named('NotReadableError', 'Could not start video source'), false],
    [new Error('источник не вернул видео'), false],
  ])('%s → %s', (error, cancelled) => {
    expect(isCancellation(error)).toBe(cancelled);
  });
});
