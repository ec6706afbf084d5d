import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { repoRoot } from '../support/service.js';

// Helpers of the packaging tests: the build folder's settings and readers of the files it installs.

export const BUILD_DIR = process.env.VELMORA_BUILD_DIR ?? join(repoRoot, 'build');

/** A cache variable of the build folder, such as VELMORA_VERSION. */
export function buildSetting(name: string): string {
  const cache = readFileSync(join(BUILD_DIR, 'CMakeCache.txt'), 'utf8');
  const match = new RegExp(`^${name}:[A-Z]+=(.*)$`, 'm').exec(cache);
  if (!match?.[1]) throw new Error(`${name} is not set in ${BUILD_DIR}/CMakeCache.txt`);
  return match[1];
}

/** The keys of a desktop entry's main group; translations keep their "[ru]" suffix. */
export function desktopEntry(text: string): Record<string, string> {
  const entry: Record<string, string> = {};
  let inMainGroup = false;
  for (const line of text.split('\n')) {
    if (line.startsWith('[')) inMainGroup = line === '[Desktop Entry]';
    const separator = line.indexOf('=');
    if (inMainGroup && separator > 0) entry[line.slice(0, separator)] = line.slice(separator + 1);
  }
  return entry;
}

const PNG_SIGNATURE = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);

/** The width and height in a PNG file's header chunk. */
export function pngSize(file: Buffer): { width: number; height: number } {
  if (!file.subarray(0, 8).equals(PNG_SIGNATURE) || file.toString('latin1', 12, 16) !== 'IHDR') {
    throw new Error('not a PNG file');
  }
  return { width: file.readUInt32BE(16), height: file.readUInt32BE(20) };
}
