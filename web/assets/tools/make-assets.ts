// Draws the application's built-in sounds and welcome image. The outputs are committed under
// web/assets/public; run this again only to change them: `node_modules/.bin/tsx web/assets/tools/make-assets.ts`.
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { deflateSync } from 'node:zlib';

const publicDir = join(import.meta.dirname, '../public');
const SAMPLE_RATE = 44_100;

interface Tone {
  /** Frequencies in Hz, played one after the other in equal slices. */
  notes: number[];
  durationMs: number;
  volume: number;
}

// Rising pairs for "on" events, falling pairs for "off" events, so each sound reads by its shape.
const SOUNDS: Record<string, Tone> = {
  message: { notes: [880, 1175], durationMs: 140, volume: 0.35 },
  mention: { notes: [988, 1319, 1568], durationMs: 210, volume: 0.4 },
  'voice-join': { notes: [523, 784], durationMs: 180, volume: 0.35 },
  'voice-leave': { notes: [784, 523], durationMs: 180, volume: 0.35 },
  'user-join': { notes: [659, 880], durationMs: 150, volume: 0.3 },
  'user-leave': { notes: [880, 659], durationMs: 150, volume: 0.3 },
  mute: { notes: [440, 330], durationMs: 90, volume: 0.35 },
  unmute: { notes: [330, 440], durationMs: 90, volume: 0.35 },
  deafen: { notes: [392, 262], durationMs: 120, volume: 0.35 },
  undeafen: { notes: [262, 392], durationMs: 120, volume: 0.35 },
  'stream-start': { notes: [587, 740, 880], durationMs: 240, volume: 0.3 },
  'stream-stop': { notes: [880, 740, 587], durationMs: 240, volume: 0.3 },
  'friend-request': { notes: [1047, 1319, 1047], durationMs: 230, volume: 0.35 },
};

function synthesize({ notes, durationMs, volume }: Tone): Int16Array {
  const total = Math.round((SAMPLE_RATE * durationMs) / 1000);
  const samples = new Int16Array(total);
  const slice = total / notes.length;
  let phase = 0;
  for (let i = 0; i < total; i++) {
    const note = notes[Math.min(notes.length - 1, Math.floor(i / slice))] ?? 440;
    phase += (2 * Math.PI * note) / SAMPLE_RATE;
    const attack = Math.min(1, i / (SAMPLE_RATE * 0.005));
    const release = Math.min(1, (total - i) / (SAMPLE_RATE * 0.03));
    const wave = Math.sin(phase) * 0.8 + Math.sin(phase * 2) * 0.2;
    samples[i] = Math.round(wave * attack * release * volume * 32767);
  }
  return samples;
}

function wavFile(samples: Int16Array): Buffer {
  const data = Buffer.from(samples.buffer);
  const header = Buffer.alloc(44);
  header.write('RIFF', 0);
  header.writeUInt32LE(36 + data.length, 4);
  header.write('WAVE', 8);
  header.write('fmt ', 12);
  header.writeUInt32LE(16, 16);
  header.writeUInt16LE(1, 20); // PCM
  header.writeUInt16LE(1, 22); // mono
  header.writeUInt32LE(SAMPLE_RATE, 24);
  header.writeUInt32LE(SAMPLE_RATE * 2, 28);
  header.writeUInt16LE(2, 32);
  header.writeUInt16LE(16, 34);
  header.write('data', 36);
  header.writeUInt32LE(data.length, 40);
  return Buffer.concat([header, data]);
}

const CRC_TABLE = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});

function crc32(bytes: Buffer): number {
  let crc = 0xffffffff;
  for (const byte of bytes) crc = (CRC_TABLE[(crc ^ byte) & 0xff] ?? 0) ^ (crc >>> 8);
  return (crc ^ 0xffffffff) >>> 0;
}

function pngChunk(type: string, body: Buffer): Buffer {
  const length = Buffer.alloc(4);
  length.writeUInt32BE(body.length);
  const typed = Buffer.concat([Buffer.from(type, 'ascii'), body]);
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(typed));
  return Buffer.concat([length, typed, crc]);
}

// A violet-to-teal gradient with soft concentric rings, the backdrop of the welcome card.
function heroImage(width: number, height: number): Buffer {
  const rows: Buffer[] = [];
  const cx = width * 0.72;
  const cy = height * 0.45;
  for (let y = 0; y < height; y++) {
    const row = Buffer.alloc(1 + width * 3);
    for (let x = 0; x < width; x++) {
      const t = (x / width) * 0.6 + (y / height) * 0.4;
      const distance = Math.hypot(x - cx, y - cy);
      const ring =
        Math.max(0, Math.cos(distance / 14) - 0.85) * 2.2 * Math.max(0, 1 - distance / (width * 0.6));
      const r = 88 + (32 - 88) * t + ring * 120;
      const g = 70 + (178 - 70) * t + ring * 120;
      const b = 220 + (170 - 220) * t + ring * 120;
      row[1 + x * 3] = Math.min(255, Math.round(r));
      row[2 + x * 3] = Math.min(255, Math.round(g));
      row[3 + x * 3] = Math.min(255, Math.round(b));
    }
    rows.push(row);
  }
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header[8] = 8; // bit depth
  header[9] = 2; // RGB
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    pngChunk('IHDR', header),
    pngChunk('IDAT', deflateSync(Buffer.concat(rows), { level: 9 })),
    pngChunk('IEND', Buffer.alloc(0)),
  ]);
}

mkdirSync(join(publicDir, 'sounds'), { recursive: true });
for (const [key, tone] of Object.entries(SOUNDS)) {
  writeFileSync(join(publicDir, 'sounds', `${key}.wav`), wavFile(synthesize(tone)));
}
mkdirSync(join(publicDir, 'assets'), { recursive: true });
writeFileSync(join(publicDir, 'assets/hero-velmora.png'), heroImage(960, 400));
console.log(`Wrote ${Object.keys(SOUNDS).length} sounds and the welcome image to ${publicDir}`);
