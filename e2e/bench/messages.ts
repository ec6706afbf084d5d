// How long a live message takes from its gateway frame to its row, with 1,000 messages on screen.
// Not a test: it prints the median and the 95th percentile over 200 frames. The port is the one the
// web build was made for (VELMORA_LOCAL_SERVICE_PORT of its build folder):
//   VELMORA_SERVICE_PORT=8795 VELMORA_WEB_ROOT=$PWD/build-messages/web node_modules/.bin/tsx e2e/bench/messages.ts
import type { Page } from 'playwright-core';
import { launchChromium } from '../support/chromium.js';
import { callService, openChannelAs, registerPerson, shareServer, type Person } from '../support/people.js';
import { startService } from '../support/service.js';

const LOADED = 1000;
const FRAMES = 200;

declare global {
  interface Window {
    frameArrivals: Record<string, number>;
    rowArrivals: Record<string, number>;
  }
}

/** The loaded window, newest first as the service answers it. */
function loadedMessages(channelId: string, authors: readonly string[]) {
  const start = Date.parse('2026-03-01T08:00:00Z');
  return Array.from({ length: LOADED }, (_, index) => ({
    id: `loaded-${index}`,
    channel_id: channelId,
    author_id: authors[Math.floor(index / 3) % authors.length],
    reply_to_message_id: null,
    content:
      index % 7 === 0
        ? `сообщение **${index}** с \`кодом\` и ссылкой https://example.ru/${index}`
        : `сообщение ${index}`,
    system_kind: null,
    attachments: [],
    created_at: new Date(start + index * 120_000).toISOString(),
    updated_at: null,
    deleted_at: null,
  })).reverse();
}

// Runs in the page before its own scripts: stamps every message frame as it arrives, before the
// application's handler sees it.
function stampFrames(): void {
  window.frameArrivals = {};
  window.rowArrivals = {};
  const Native = window.WebSocket;
  window.WebSocket = class extends Native {
    constructor(url: string | URL, protocols?: string | string[]) {
      super(url, protocols);
      this.addEventListener('message', (event: MessageEvent) => {
        const now = performance.now();
        const frame = JSON.parse(String(event.data)) as { op?: string; d?: { message?: { id?: string } } };
        const id = frame.d?.message?.id;
        if (frame.op === 'message.create' && id) window.frameArrivals[id] = now;
      });
    }
  };
}

function watchRows(): void {
  const list = document.querySelector('.message-list')!;
  new MutationObserver((records) => {
    const now = performance.now();
    for (const record of records) {
      for (const node of Array.from(record.addedNodes)) {
        const id = node instanceof HTMLElement ? node.dataset.messageId : undefined;
        if (id) window.rowArrivals[id] = now;
      }
    }
  }).observe(list, { childList: true });
}

async function preparePage(page: Page, channelId: string, authors: readonly string[]): Promise<void> {
  await page.addInitScript(stampFrames);
  await page.route('**/api/v1/channels/*/messages', (route) =>
    route.request().method() === 'GET'
      ? route.fulfill({ json: loadedMessages(channelId, authors) })
      : route.continue(),
  );
  await page.route('**/api/v1/channels/*/messages/*/reactions/_', (route) => route.fulfill({ json: [] }));
}

async function measure(page: Page, writer: Person, channelId: string): Promise<number[]> {
  const latencies: number[] = [];
  for (let index = 0; index < FRAMES; index++) {
    const sent = await callService<{ id: string }>(`/channels/${channelId}/messages`, {
      token: writer.token,
      body: { content: `живое сообщение ${index}`, client_nonce: crypto.randomUUID(), attachments: [] },
    });
    const handle = await page.waitForFunction(
      (id) =>
        id in window.rowArrivals && id in window.frameArrivals
          ? window.rowArrivals[id]! - window.frameArrivals[id]!
          : null,
      sent.id,
      { timeout: 10_000 },
    );
    latencies.push((await handle.jsonValue()) as number);
  }
  return latencies;
}

function percentile(sorted: readonly number[], fraction: number): number {
  return sorted[Math.min(sorted.length - 1, Math.ceil(fraction * sorted.length) - 1)]!;
}

const service = await startService();
const browser = await launchChromium();
try {
  const [writer, reader] = await Promise.all([registerPerson('writer'), registerPerson('reader')]);
  const shared = await shareServer(writer, [reader]);
  const page = await openChannelAs(browser, reader, shared, (fresh) =>
    preparePage(fresh, shared.channelId, [writer.userId, reader.userId]),
  );
  await page.waitForFunction((count) => document.querySelectorAll('.message-row').length >= count, LOADED, {
    timeout: 60_000,
  });
  await page.evaluate(watchRows);
  const sorted = (await measure(page, writer, shared.channelId)).sort((a, b) => a - b);
  console.log(`frame → row with ${LOADED} messages loaded, ${FRAMES} frames:`);
  console.log(
    `  median ${percentile(sorted, 0.5).toFixed(2)} ms, p95 ${percentile(sorted, 0.95).toFixed(2)} ms`,
  );
} finally {
  await browser.close();
  await service.stop();
}
