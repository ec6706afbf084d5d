// How much work opening the emoji picker takes with the 200 built-in emoji, 50 server emoji and 5
// recent ones, in Chromium, styled as in the application: the render, the commit and the layout of
// the opening task, plus the style, layout and paint of the frame that first shows it (the time
// spent waiting for that frame is not counted). Median, best and worst of repeated openings after
// a warm-up, against one frame (16 ms). Not a test.
// The server emoji come over http as small PNG images, like the ones the service hands out (it takes
// no other kind of address), and are in the browser's cache after the first opening.
//   npm run --silent bench:emoji-picker -w e2e
// With VELMORA_BENCH_BASELINE=<git commit>, the picker of that commit opens too, alternately with
// this one in the same run, so a busy machine slows both alike; the ratio of the medians is printed.
import { build } from 'esbuild';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { cpus, loadavg, tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import type { Page } from 'playwright-core';
import { launchChromium } from '../support/chromium.js';

const OPENINGS = 60;
const WARM_UP = 10;
const FRAME_MS = 16;
const EXPECTED_BUTTONS = 255;
// A 32 × 32 PNG.
const EMOJI_PNG = Buffer.from(
  'iVBORw0KGgoAAAANSUhEUgAAACAAAAAgCAYAAABzenr0AAAALklEQVR42u3OMQ0AAAgDsAmb/+AKZPD06N9Mu58iICAgICAgICAgICAgICDwHTjEzvx587QKTQAAAABJRU5ErkJggg==',
  'base64',
);
const PAGE_HTML =
  '<!doctype html><html lang="ru"><body><div id="root" style="width:344px;height:380px"></div></body></html>';

const repoRoot = resolve(dirname(fileURLToPath(import.meta.url)), '../..');

// Runs in the page: window.openPicker() opens the picker once and answers what it cost.
const pageScript = `
import { createElement } from 'react';
import { flushSync } from 'react-dom';
import { createRoot } from 'react-dom/client';
import { EmojiPicker } from './EmojiPicker';

localStorage.setItem('velmora_recent_emojis', JSON.stringify(['🔥', '👍', '😂', '❤️', ':emoji7:']));
const picture = location.origin + '/emoji.png';
const serverEmojis = Array.from({ length: 50 }, (_, index) => ({ id: 'e' + index, name: 'emoji' + index, image_url: picture }));
const container = document.getElementById('root');
const nextFrame = () => new Promise((done) => requestAnimationFrame(done));
// A task posted from a frame callback runs once that frame's style, layout and paint are done.
const afterFrame = () => new Promise((done) => {
  const channel = new MessageChannel();
  channel.port1.onmessage = done;
  channel.port2.postMessage(null);
});

window.openPicker = async () => {
  const root = createRoot(container);
  const started = performance.now();
  flushSync(() => root.render(createElement(EmojiPicker, { serverEmojis, onPick: () => undefined })));
  void container.offsetHeight;
  const opened = performance.now() - started;
  await nextFrame();
  const frameStarted = performance.now();
  await afterFrame();
  const frame = performance.now() - frameStarted;
  // What is out of sight may come a frame later; it must all be there by then.
  await nextFrame();
  await afterFrame();
  const buttons = container.querySelectorAll('button').length;
  flushSync(() => root.unmount());
  // The removal's own layout must not fall into the next opening.
  await nextFrame();
  await afterFrame();
  return { elapsed: opened + frame, buttons };
};
`;

interface Variant {
  name: string;
  /** The folder holding that picker's web/ sources. */
  root: string;
}

async function bundle(variant: Variant): Promise<string> {
  const result = await build({
    stdin: { contents: pageScript, resolveDir: join(variant.root, 'web/messaging/pickers'), loader: 'tsx' },
    bundle: true,
    write: false,
    format: 'iife',
    jsx: 'automatic',
    define: { 'process.env.NODE_ENV': '"production"' },
    minify: true,
    // A baseline checked out elsewhere uses this checkout's packages.
    nodePaths: [join(repoRoot, 'node_modules'), join(repoRoot, 'web/node_modules')],
    logLevel: 'error',
  });
  return result.outputFiles[0]!.text;
}

const stylesheets = (variant: Variant) =>
  ['theme.css', 'pickers.css'].map((name) =>
    readFileSync(join(variant.root, 'web/assets/styles', name), 'utf8'),
  );

/** A page of its own origin per variant, so each reads local storage as the application does. */
async function openPage(
  chromium: Awaited<ReturnType<typeof launchChromium>>,
  variant: Variant,
): Promise<Page> {
  const page = await chromium.context.newPage();
  page.on('pageerror', (error) => console.error(error));
  const url = `http://${variant.name}.picker.bench/`;
  await page.route(url, (route) => route.fulfill({ contentType: 'text/html', body: PAGE_HTML }));
  await page.route(`${url}emoji.png`, (route) =>
    route.fulfill({
      contentType: 'image/png',
      headers: { 'cache-control': 'max-age=3600' },
      body: EMOJI_PNG,
    }),
  );
  await page.goto(url);
  for (const content of stylesheets(variant)) await page.addStyleTag({ content });
  await page.addScriptTag({ content: await bundle(variant) });
  return page;
}

async function openOnce(page: Page): Promise<number> {
  const { elapsed, buttons } = await page.evaluate(() =>
    (window as unknown as { openPicker(): Promise<{ elapsed: number; buttons: number }> }).openPicker(),
  );
  if (buttons !== EXPECTED_BUTTONS)
    throw new Error(`The picker drew ${buttons} buttons, not ${EXPECTED_BUTTONS}`);
  return elapsed;
}

const median = (sorted: readonly number[]) => sorted[Math.floor(sorted.length / 2)]!;

function baselineCheckout(commit: string): Variant {
  const root = mkdtempSync(join(tmpdir(), 'velmora-picker-baseline-'));
  const archive = join(root, 'web.tar');
  execFileSync('git', ['-C', repoRoot, 'archive', '-o', archive, commit, 'web']);
  execFileSync('tar', ['-x', '-C', root, '-f', archive]);
  return { name: 'baseline', root };
}

const baselineCommit = process.env.VELMORA_BENCH_BASELINE;
const variants: Variant[] = [{ name: 'current', root: repoRoot }];
if (baselineCommit) variants.push(baselineCheckout(baselineCommit));

const chromium = await launchChromium();
try {
  const pages = await Promise.all(variants.map((variant) => openPage(chromium, variant)));
  const times: number[][] = variants.map(() => []);
  for (let round = 0; round < WARM_UP + OPENINGS; round++) {
    for (const [index, page] of pages.entries()) {
      const elapsed = await openOnce(page);
      if (round >= WARM_UP) times[index]!.push(elapsed);
    }
  }
  const load = `load average ${loadavg()[0]!.toFixed(1)} on ${cpus().length} cores`;
  for (const [index, variant] of variants.entries()) {
    const sorted = times[index]!.sort((a, b) => a - b);
    const label = variant.name === 'baseline' ? `baseline ${baselineCommit}` : 'this checkout';
    console.log(
      `Emoji picker (${label}), 200 emoji + 50 server emoji + 5 recent (${EXPECTED_BUTTONS} buttons): ` +
        `best ${sorted[0]!.toFixed(2)} ms, median ${median(sorted).toFixed(2)} ms, worst ${sorted.at(-1)!.toFixed(2)} ms ` +
        `over ${OPENINGS} openings; ${load}. ` +
        (median(sorted) < FRAME_MS
          ? `Within one frame (${FRAME_MS} ms).`
          : `Over one frame (${FRAME_MS} ms).`),
    );
  }
  if (times.length === 2) {
    const ratio = median(times[0]!) / median(times[1]!);
    console.log(`This checkout's median is ${ratio.toFixed(2)}x the baseline's, measured alternately.`);
  }
} finally {
  await chromium.close();
  for (const variant of variants.slice(1)) rmSync(variant.root, { recursive: true, force: true });
}
