// What the page keeps in its JavaScript heap on the sign-in screen and on the main screen with a
// channel open. WebKitGTK offers no heap snapshot outside its inspector, so this loads the same
// web build in Chromium (Debian's) and takes one there, after a garbage collection: the objects
// are the application's, only their sizes are Chromium's. Not a test: it prints the heap's size,
// the DOM's, and the largest groups of the snapshot by retained self size. The port is the one the
// web build was made for (VELMORA_LOCAL_SERVICE_PORT of its build folder):
//   VELMORA_SERVICE_PORT=8796 VELMORA_WEB_ROOT=$PWD/build/web npm run --silent bench:page-heap -w e2e
import type { Page } from 'playwright-core';
import { launchChromium } from '../support/chromium.js';
import { openChannelAs, registerPerson, shareServer } from '../support/people.js';
import { SERVICE_URL, startService } from '../support/service.js';

const LARGEST_GROUPS = 12;

interface HeapSnapshot {
  snapshot: { meta: { node_fields: string[]; node_types: [string[], ...unknown[]] } };
  nodes: number[];
  strings: string[];
}

interface HeapFigures {
  usedBytes: number;
  domNodes: number;
  /** Self size in bytes per group: the constructor's name for objects, "(kind)" for the rest. */
  groups: Map<string, { bytes: number; count: number }>;
}

async function takeSnapshot(page: Page): Promise<HeapSnapshot> {
  const cdp = await page.context().newCDPSession(page);
  const chunks: string[] = [];
  cdp.on('HeapProfiler.addHeapSnapshotChunk', ({ chunk }) => chunks.push(chunk));
  await cdp.send('HeapProfiler.enable');
  await cdp.send('HeapProfiler.collectGarbage');
  await cdp.send('HeapProfiler.takeHeapSnapshot', { reportProgress: false });
  await cdp.detach();
  return JSON.parse(chunks.join('')) as HeapSnapshot;
}

function groupsOf(heap: HeapSnapshot): HeapFigures['groups'] {
  const fields = heap.snapshot.meta.node_fields;
  const [typeAt, nameAt, sizeAt] = ['type', 'name', 'self_size'].map((field) => fields.indexOf(field));
  const types = heap.snapshot.meta.node_types[0];
  const groups: HeapFigures['groups'] = new Map();
  for (let node = 0; node < heap.nodes.length; node += fields.length) {
    const type = types[heap.nodes[node + typeAt!]!]!;
    const name = type === 'object' ? heap.strings[heap.nodes[node + nameAt!]!]! : `(${type})`;
    const group = groups.get(name) ?? { bytes: 0, count: 0 };
    group.bytes += heap.nodes[node + sizeAt!]!;
    group.count += 1;
    groups.set(name, group);
  }
  return groups;
}

async function measure(page: Page): Promise<HeapFigures> {
  // Let start-up work and first loads finish, as the desktop benchmark does before it reads memory.
  await page.waitForTimeout(3_000);
  const heap = await takeSnapshot(page);
  const cdp = await page.context().newCDPSession(page);
  const usage = (await cdp.send('Runtime.getHeapUsage')) as { usedSize: number };
  await cdp.detach();
  const domNodes = await page.evaluate(() => document.getElementsByTagName('*').length);
  return { usedBytes: usage.usedSize, domNodes, groups: groupsOf(heap) };
}

function print(name: string, figures: HeapFigures): void {
  const kb = (bytes: number) => `${(bytes / 1024).toFixed(0)} KB`;
  console.log(`\n${name}: JS heap used ${kb(figures.usedBytes)}, ${figures.domNodes} elements`);
  const largest = [...figures.groups].sort((a, b) => b[1].bytes - a[1].bytes).slice(0, LARGEST_GROUPS);
  for (const [group, { bytes, count }] of largest) {
    console.log(`  ${kb(bytes).padStart(8)}  ${String(count).padStart(7)} × ${group}`);
  }
}

const service = await startService();
const browser = await launchChromium();
try {
  const signIn = await browser.context.newPage();
  await signIn.goto(`${SERVICE_URL}/`);
  await signIn.locator('.app-root[data-screen="sign-in"]').waitFor({ timeout: 15_000 });
  print('sign-in screen', await measure(signIn));
  await signIn.close();

  const [person, guest] = await Promise.all([registerPerson('heap'), registerPerson('heapguest')]);
  const shared = await shareServer(person, [guest]);
  const main = await openChannelAs(browser, person, shared);
  print('main screen, channel open', await measure(main));
} finally {
  await browser.close();
  await service.stop();
}
