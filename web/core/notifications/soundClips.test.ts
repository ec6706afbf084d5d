import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { describe, expect, it } from 'vitest';
import { SOUND_KEYS } from '../settings';

// The player asks for "/sounds/<key>.wav"; every clip there must be a short mono 16-bit 44.1 kHz
// PCM file, and no two events may sound the same.

const soundsDir = join(import.meta.dirname, '../../assets/public/sounds/');

interface ClipFormat {
  format: number;
  channels: number;
  sampleRate: number;
  bitsPerSample: number;
  durationMs: number;
  samples: string;
}

function readClip(key: string): ClipFormat {
  const file = readFileSync(`${soundsDir}${key}.wav`);
  expect(file.toString('ascii', 0, 4)).toBe('RIFF');
  expect(file.toString('ascii', 8, 12)).toBe('WAVE');
  let offset = 12;
  let fmt: Omit<ClipFormat, 'durationMs' | 'samples'> | null = null;
  while (offset + 8 <= file.length) {
    const id = file.toString('ascii', offset, offset + 4);
    const size = file.readUInt32LE(offset + 4);
    const body = file.subarray(offset + 8, offset + 8 + size);
    if (id === 'fmt ') {
      fmt = {
        format: body.readUInt16LE(0),
        channels: body.readUInt16LE(2),
        sampleRate: body.readUInt32LE(4),
        bitsPerSample: body.readUInt16LE(14),
      };
    }
    if (id === 'data' && fmt) {
      const frames = size / (fmt.channels * (fmt.bitsPerSample / 8));
      return { ...fmt, durationMs: (frames / fmt.sampleRate) * 1000, samples: body.toString('base64') };
    }
    offset += 8 + size + (size % 2);
  }
  throw new Error(`${key}.wav has no fmt and data chunks`);
}

describe('built-in sounds', () => {
  const clips = SOUND_KEYS.map((key) => ({ key, ...readClip(key) }));

  it.each(clips)('$key is a short mono 16-bit 44.1 kHz PCM clip', (clip) => {
    expect(clip).toMatchObject({ format: 1, channels: 1, sampleRate: 44_100, bitsPerSample: 16 });
    expect(clip.durationMs).toBeGreaterThanOrEqual(60);
    expect(clip.durationMs).toBeLessThanOrEqual(250);
  });

  it('gives every event its own sound', () => {
    expect(new Set(clips.map((clip) => clip.samples)).size).toBe(SOUND_KEYS.length);
  });
});
