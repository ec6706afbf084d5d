// What the soak reads from the page: instruments installed before the application's scripts, and
// the figures read at each checkpoint through the DevTools protocol.
import type { CDPSession, Page } from 'playwright-core';

declare global {
  interface Window {
    soakFrames: Map<string, number>;
    soakLatencies: number[];
    soakSockets: Set<WebSocket>;
    soakObjectUrls: Set<string>;
  }
}

// Runs in the page before its own scripts. Frames are stamped before the application's handler
// sees them; a row's time is the first mutation that adds it. Only frames of the channel on screen
// are stamped, and each is forgotten once its row showed, so the instruments themselves hold
// nothing that grows over the day.
function installInstruments(): void {
  window.soakFrames = new Map();
  window.soakLatencies = [];
  window.soakSockets = new Set();
  window.soakObjectUrls = new Set();

  const Native = window.WebSocket;
  window.WebSocket = class extends Native {
    constructor(url: string | URL, protocols?: string | string[]) {
      super(url, protocols);
      window.soakSockets.add(this);
      this.addEventListener('close', () => window.soakSockets.delete(this));
      this.addEventListener('message', (event: MessageEvent) => {
        const now = performance.now();
        const frame = JSON.parse(String(event.data)) as {
          op?: string;
          d?: { message?: { id?: string; channel_id?: string } };
        };
        const { id, channel_id: channelId } = frame.d?.message ?? {};
        // Only the channel on screen draws its rows; other frames would never be matched.
        const shown = document.querySelector<HTMLElement>('.channel-row.is-active')?.dataset.channelId;
        if (frame.op === 'message.create' && id && channelId === shown) window.soakFrames.set(id, now);
      });
    }
  };

  const create = URL.createObjectURL.bind(URL);
  const revoke = URL.revokeObjectURL.bind(URL);
  URL.createObjectURL = (object: Blob | MediaSource) => {
    const url = create(object);
    window.soakObjectUrls.add(url);
    return url;
  };
  URL.revokeObjectURL = (url: string) => {
    window.soakObjectUrls.delete(url);
    revoke(url);
  };

  const rowShown = (element: Element) => {
    const id = element instanceof HTMLElement ? element.dataset.messageId : undefined;
    const arrived = id === undefined ? undefined : window.soakFrames.get(id);
    if (arrived === undefined) return;
    window.soakLatencies.push(performance.now() - arrived);
    window.soakFrames.delete(id!);
  };
  const watch = () =>
    new MutationObserver((records) => {
      if (window.soakFrames.size === 0) return;
      for (const record of records) {
        for (const node of Array.from(record.addedNodes)) {
          if (!(node instanceof Element)) continue;
          rowShown(node);
          node.querySelectorAll('[data-message-id]').forEach(rowShown);
        }
      }
    }).observe(document.body, { childList: true, subtree: true });
  if (document.body) watch();
  else document.addEventListener('DOMContentLoaded', watch, { once: true });
}

/** Installs the instruments into every document the page loads. The runner names the functions it
 * compiles through a `__name` helper that only exists on this side; the page gets a stand-in. */
export async function instrumentPage(page: Page): Promise<void> {
  await page.addInitScript({ content: 'globalThis.__name = (target) => target;' });
  await page.addInitScript(installInstruments);
}

/** Message-to-row latencies measured since the last call; frames of channels not shown are dropped. */
export async function takeLatencies(page: Page): Promise<number[]> {
  return page.evaluate(() => {
    const taken = window.soakLatencies;
    window.soakLatencies = [];
    window.soakFrames.clear();
    return taken;
  });
}

/** Closes the gateway connection the way a dropped network does; the application reconnects. */
export async function dropGateway(page: Page): Promise<number> {
  return page.evaluate(() => {
    const open = [...window.soakSockets];
    for (const socket of open) socket.close();
    return open.length;
  });
}

export interface Figures {
  heapBytes: number;
  domNodes: number;
  /** Nodes the renderer still counts, detached ones included. */
  counterNodes: number;
  listeners: number;
  detachedNodes: number;
  objectUrls: number;
  /** Object URLs alive that no element of the document shows. */
  orphanUrls: number;
}

interface HeapSnapshot {
  snapshot: { meta: { node_fields: string[] } };
  nodes: number[];
  strings: string[];
}

async function detachedNodeCount(cdp: CDPSession): Promise<number> {
  const chunks: string[] = [];
  const collect = ({ chunk }: { chunk: string }) => chunks.push(chunk);
  cdp.on('HeapProfiler.addHeapSnapshotChunk', collect);
  await cdp.send('HeapProfiler.takeHeapSnapshot', { reportProgress: false });
  cdp.off('HeapProfiler.addHeapSnapshotChunk', collect);
  const heap = JSON.parse(chunks.join('')) as HeapSnapshot;
  const fields = heap.snapshot.meta.node_fields;
  const nameAt = fields.indexOf('name');
  let detached = 0;
  for (let node = 0; node < heap.nodes.length; node += fields.length) {
    if (heap.strings[heap.nodes[node + nameAt]!]!.startsWith('Detached ')) detached += 1;
  }
  return detached;
}

async function objectUrls(page: Page): Promise<{ alive: number; orphans: number }> {
  return page.evaluate(() => {
    const shown = new Set<string>();
    for (const element of Array.from(document.querySelectorAll('[src^="blob:"], [href^="blob:"]'))) {
      shown.add(element.getAttribute('src') ?? element.getAttribute('href') ?? '');
    }
    const alive = [...window.soakObjectUrls];
    return { alive: alive.length, orphans: alive.filter((url) => !shown.has(url)).length };
  });
}

export async function readFigures(page: Page, cdp: CDPSession): Promise<Figures> {
  await cdp.send('HeapProfiler.collectGarbage');
  const { usedSize } = (await cdp.send('Runtime.getHeapUsage')) as { usedSize: number };
  const counters = (await cdp.send('Memory.getDOMCounters')) as { nodes: number; jsEventListeners: number };
  const domNodes = await page.evaluate(() => document.getElementsByTagName('*').length);
  const urls = await objectUrls(page);
  return {
    heapBytes: usedSize,
    domNodes,
    counterNodes: counters.nodes,
    listeners: counters.jsEventListeners,
    detachedNodes: await detachedNodeCount(cdp),
    objectUrls: urls.alive,
    orphanUrls: urls.orphans,
  };
}

export async function openProbe(page: Page): Promise<CDPSession> {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('HeapProfiler.enable');
  return cdp;
}
