// Prints how much JavaScript index.html makes the webview load before the first screen, measured
// as the host serves it (brotli), and fails the build when that passes the budget or when the
// LiveKit SDK sneaks into it: voice loads it on the first join, and every start-up would otherwise
// pay for it. Screens, overlays, dialogs and pickers that the first screen does not show belong in
// chunks loaded with import() (the signed-in screens already load that way, see web/app).
import { readFileSync } from 'node:fs';
import { dirname, join, relative, resolve } from 'node:path';
import { brotliCompressSync, constants } from 'node:zlib';

/** 120 KB after brotli: every start parses and compiles what index.html loads before it shows. */
const BUDGET_BYTES = 120_000;

// String literals of the SDK that survive minification and appear in no other module.
const LIVEKIT_MARKERS = ['LiveKitError', "LiveKit doesn't seem to be supported"];

const HTML_REFERENCES = [
  /<script\b[^>]*\btype="module"[^>]*\bsrc="([^"]+)"/g,
  /<link\b[^>]*\brel="modulepreload"[^>]*\bhref="([^"]+)"/g,
];

// Static imports and re-exports of an emitted chunk; dynamic `import(` is deliberately not matched.
const STATIC_IMPORT = /(?:\bimport|\bexport)\s*(?:[\w$*{}\s,]+?\s*from\s*)?["'](\.{1,2}\/[^"']+\.js)["']/g;

function matches(text: string, pattern: RegExp): string[] {
  return [...text.matchAll(pattern)].map((match) => match[1] as string);
}

function initialScripts(outDir: string): string[] {
  const html = readFileSync(join(outDir, 'index.html'), 'utf8');
  const pending = HTML_REFERENCES.flatMap((pattern) => matches(html, pattern)).map((url) =>
    join(outDir, url.replace(/^\//, '')),
  );
  const seen = new Set<string>();
  while (pending.length > 0) {
    const file = pending.pop() as string;
    if (seen.has(file)) continue;
    seen.add(file);
    const code = readFileSync(file, 'utf8');
    pending.push(...matches(code, STATIC_IMPORT).map((specifier) => resolve(dirname(file), specifier)));
  }
  return [...seen].sort();
}

function brotliSize(file: string): number {
  return brotliCompressSync(readFileSync(file), {
    params: { [constants.BROTLI_PARAM_QUALITY]: constants.BROTLI_MAX_QUALITY },
  }).length;
}

function main(outDir: string): number {
  const files = initialScripts(outDir);
  const sizes = files.map((file) => ({ name: relative(outDir, file), bytes: brotliSize(file) }));
  const total = sizes.reduce((sum, { bytes }) => sum + bytes, 0);
  console.log(`Initial JavaScript of index.html: ${total} bytes after brotli`);
  for (const { name, bytes } of sizes) console.log(`  ${name}: ${bytes}`);
  if (total > BUDGET_BYTES) {
    console.error(
      `The initial JavaScript of index.html is ${total} bytes after brotli, over its budget of ${BUDGET_BYTES} bytes (120 KB): load what the first screen does not show with import()`,
    );
    return 1;
  }
  const withLivekit = files.filter((file) => {
    const code = readFileSync(file, 'utf8');
    return LIVEKIT_MARKERS.some((marker) => code.includes(marker));
  });
  if (withLivekit.length === 0) return 0;
  console.error(
    `livekit-client is part of the initial bundle (${withLivekit.map((file) => relative(outDir, file)).join(', ')}): load it with import() on the first voice join`,
  );
  return 1;
}

process.exitCode = main(resolve(process.argv[2] ?? 'build/web'));
