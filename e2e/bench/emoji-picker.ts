// How long the emoji picker takes to open with the 200 built-in emoji and 50 server emoji, in
// Chromium: the render, the commit and the layout of the whole picker, median and worst of repeated
// openings after a warm-up. Not a test: it prints its figures against one frame (16 ms).
//   node_modules/.bin/tsx e2e/bench/emoji-picker.ts
import { build } from 'esbuild';
import { cpus, loadavg } from 'node:os';
import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { launchChromium } from '../support/chromium.js';

const OPENINGS = 60;
const WARM_UP = 10;
const FRAME_MS = 16;
const PAGE_URL = 'http://picker.bench/';
const PAGE_HTML =
  '<!doctype html><html lang="ru"><body><div id="root" style="width:344px;height:380px"></div></body></html>';

const pickersDir = resolve(dirname(fileURLToPath(import.meta.url)), '../../web/messaging/pickers');

// Runs in the page: opens and closes the picker, timing each opening up to a finished layout.
const pageScript = `
import { createElement } from 'react';
import { flushSync } from 'react-dom';
import { createRoot } from 'react-dom/client';
import { EmojiPicker } from './EmojiPicker';

localStorage.setItem('velmora_recent_emojis', JSON.stringify(['🔥', '👍', '😂', '❤️', ':emoji7:']));
const picture = 'data:image/svg+xml,' + encodeURIComponent('<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32"/>');
const serverEmojis = Array.from({ length: 50 }, (_, index) => ({ id: 'e' + index, name: 'emoji' + index, image_url: picture }));
const container = document.getElementById('root');

function openOnce() {
  const root = createRoot(container);
  const started = performance.now();
  flushSync(() => root.render(createElement(EmojiPicker, { serverEmojis, onPick: () => undefined })));
  void container.offsetHeight;
  const elapsed = performance.now() - started;
  const buttons = container.querySelectorAll('button').length;
  flushSync(() => root.unmount());
  return { elapsed, buttons };
}

for (let index = 0; index < ${WARM_UP}; index++) openOnce();
window.pickerOpenings = Array.from({ length: ${OPENINGS} }, openOnce);
`;

const bundle = await build({
  stdin: { contents: pageScript, resolveDir: pickersDir, loader: 'tsx' },
  bundle: true,
  write: false,
  format: 'iife',
  jsx: 'automatic',
  define: { 'process.env.NODE_ENV': '"production"' },
  minify: true,
});

const chromium = await launchChromium();
try {
  const page = await chromium.context.newPage();
  page.on('pageerror', (error) => console.error(error));
  // A page of its own origin, so the picker can read local storage as it does in the application.
  await page.route(PAGE_URL, (route) => route.fulfill({ contentType: 'text/html', body: PAGE_HTML }));
  await page.goto(PAGE_URL);
  await page.addScriptTag({ content: bundle.outputFiles[0]!.text });
  const openings = await page.waitForFunction(
    () => (window as unknown as { pickerOpenings?: { elapsed: number; buttons: number }[] }).pickerOpenings,
  );
  const results = (await openings.jsonValue()) as { elapsed: number; buttons: number }[];
  const buttons = results[0]!.buttons;
  if (buttons !== 255) throw new Error(`The picker drew ${buttons} buttons instead of 255`);
  const times = results.map((result) => result.elapsed).sort((a, b) => a - b);
  const median = times[Math.floor(times.length / 2)]!;
  console.log(
    `Emoji picker in Chromium, 200 emoji + 50 server emoji + 5 recent (${buttons} buttons): ` +
      `best ${times[0]!.toFixed(2)} ms, median ${median.toFixed(2)} ms, worst ${times.at(-1)!.toFixed(2)} ms ` +
      `over ${OPENINGS} openings; load average ${loadavg()[0]!.toFixed(1)} on ${cpus().length} cores`,
  );
  console.log(median < FRAME_MS ? `Within one frame (${FRAME_MS} ms).` : `Over one frame (${FRAME_MS} ms).`);
} finally {
  await chromium.close();
}
