// A compressed day in the application: one signed-in page in Chromium against the local service,
// a second person's client writing to it over REST, the page switching channels and servers, opening
// every dialog, picker, the settings and the shop, sending attachments, joining voice (which fails:
// no media server runs) and losing its gateway connection every 500 steps. Not a test: every 1,000
// steps it prints the JavaScript heap after a collection, the DOM, event listeners, detached DOM
// nodes from a heap snapshot, object URLs alive, and the 95th percentiles of message frame → row
// and of a channel switch; at the end, whether each figure stayed within its bound of the first
// checkpoint (the warm-up). VELMORA_SOAK_SCALE scales the day and its checkpoints down (0.05 for a
// smoke run). The port is the one the web build was made for:
//   VELMORA_SERVICE_PORT=8809 VELMORA_WEB_ROOT=$PWD/build/web VELMORA_SOAK_SCALE=0.05 \
//   npm run --silent bench:soak -w e2e
import { loadavg } from 'node:os';
import type { CDPSession, Page } from 'playwright-core';
import { launchChromium } from '../support/chromium.js';
import { openChannelAs } from '../support/people.js';
import { startService } from '../support/service.js';
import { joinAndLeaveVoice, overlays, sendAttachment, switchChannel, switchServer } from './soak/actions.js';
import {
  dropGateway,
  type Figures,
  instrumentPage,
  openProbe,
  readFigures,
  takeLatencies,
} from './soak/probes.js';
import { daySteps, randomSource, scaled, type Step, type StepKind } from './soak/schedule.js';
import { Traffic } from './soak/traffic.js';
import { makeWorld, type SoakServer, type World } from './soak/world.js';

const SCALE = Number(process.env.VELMORA_SOAK_SCALE || 1);
const CHECKPOINT_EVERY = scaled(1_000, SCALE);
const RECONNECT_EVERY = scaled(500, SCALE);
const PRESENCE_EVERY = 50;
const TYPING_EVERY = 4;
const GROWTH_BOUND = 0.1;
const SLOWDOWN_BOUND = 0.2;

interface Checkpoint extends Figures {
  step: number;
  messageP95: number | null;
  switchP95: number | null;
  samples: { messages: number; switches: number };
  load: number;
  elapsedS: number;
}

function percentile95(values: readonly number[]): number | null {
  if (values.length === 0) return null;
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.ceil(0.95 * sorted.length) - 1)]!;
}

/** Where the page is, and the steps that move it. */
class Day {
  private serverIndex = 0;
  channelId: string;
  private readonly switchTimes: number[] = [];
  readonly failures = new Map<StepKind, { count: number; first: string }>();
  private readonly overlayList = overlays(() => this.server);

  constructor(
    private readonly page: Page,
    private readonly world: World,
    private readonly traffic: Traffic,
    private readonly random: () => number,
  ) {
    this.channelId = this.server.textChannels[0]!.id;
  }

  get overlayCount(): number {
    return this.overlayList.length;
  }

  private get server(): SoakServer {
    return this.world.servers[this.serverIndex]!;
  }

  private pick<T>(items: readonly T[]): T {
    return items[Math.floor(this.random() * items.length)]!;
  }

  /** Half the traffic goes to the channel on screen, the rest anywhere in the five servers. */
  private trafficChannel(): string {
    if (this.random() < 0.5) return this.channelId;
    return this.pick(this.world.servers.flatMap((server) => server.textChannels)).id;
  }

  takeSwitchTimes(): number[] {
    return this.switchTimes.splice(0);
  }

  async run(step: Step, index: number): Promise<void> {
    try {
      if (index % PRESENCE_EVERY === 0) await this.traffic.presence(index / PRESENCE_EVERY);
      if (index > 0 && index % RECONNECT_EVERY === 0) await this.reconnect();
      await this.perform(step, index);
    } catch (error) {
      const failure = this.failures.get(step.kind) ?? { count: 0, first: (error as Error).message };
      if (failure.count === 0) console.warn(`step ${index} (${step.kind}) failed: ${failure.first}`);
      failure.count += 1;
      this.failures.set(step.kind, failure);
      await this.recover();
    }
  }

  private async perform(step: Step, index: number): Promise<void> {
    switch (step.kind) {
      case 'message':
        return this.incomingMessage(index);
      case 'reaction':
        return this.traffic.react(this.trafficChannel());
      case 'edit':
        return this.traffic.edit(this.trafficChannel());
      case 'delete':
        return this.traffic.remove(this.trafficChannel());
      case 'channel':
        return this.switchChannel();
      case 'server':
        return this.switchServer();
      case 'overlay': {
        const overlay = this.overlayList[step.overlay!]!;
        await overlay.open(this.page);
        return overlay.close(this.page);
      }
      case 'attachment':
        return sendAttachment(this.page, index);
      case 'voice':
        await joinAndLeaveVoice(this.page, this.server);
        return this.openChannel(this.channelId);
    }
  }

  private async incomingMessage(index: number): Promise<void> {
    const channelId = this.trafficChannel();
    if (index % TYPING_EVERY === 0) await this.traffic.typing(channelId);
    const id = await this.traffic.message(channelId);
    if (channelId !== this.channelId) return;
    await this.page.locator(`[data-message-id="${id}"]`).waitFor({ state: 'attached', timeout: 15_000 });
  }

  private async openChannel(channelId: string): Promise<void> {
    const channel = this.server.textChannels.find((candidate) => candidate.id === channelId)!;
    this.switchTimes.push(await switchChannel(this.page, channel));
    this.channelId = channelId;
  }

  private async switchChannel(): Promise<void> {
    const others = this.server.textChannels.filter((channel) => channel.id !== this.channelId);
    await this.openChannel(this.pick(others).id);
  }

  private async switchServer(): Promise<void> {
    const others = this.world.servers.filter((server) => server !== this.server);
    const next = this.pick(others);
    this.serverIndex = this.world.servers.indexOf(next);
    this.channelId = (await switchServer(this.page, next)) ?? next.textChannels[0]!.id;
  }

  private async reconnect(): Promise<void> {
    await dropGateway(this.page);
    await this.page.waitForFunction(
      () => [...window.soakSockets].some((socket) => socket.readyState === WebSocket.OPEN),
      null,
      { timeout: 30_000 },
    );
  }

  /** After a failed step: close whatever is open and bring the page back to its channel. */
  private async recover(): Promise<void> {
    try {
      for (let press = 0; press < 3; press++) await this.page.keyboard.press('Escape');
      // The server may open on its voice channel, so the text channel is clicked by itself.
      await this.page.locator(`.server-pill[data-server-id="${this.server.id}"]`).click();
      const channel = this.server.textChannels.find((candidate) => candidate.id === this.channelId)!;
      await switchChannel(this.page, channel);
    } catch (error) {
      console.warn(`could not recover: ${(error as Error).message}`);
    }
  }
}

// ---- Figures -------------------------------------------------------------------------------

const mib = (bytes: number) => `${(bytes / 1024 / 1024).toFixed(1)} MiB`;
const ms = (value: number | null) => (value === null ? 'n/a' : `${value.toFixed(1)} ms`);

const COLUMNS = ['step', 'heap', 'elements', 'nodes', 'listeners', 'detached', 'URLs', 'orphan URLs'];

function printCheckpoint(point: Checkpoint): void {
  const cells = [
    String(point.step),
    mib(point.heapBytes),
    String(point.domNodes),
    String(point.counterNodes),
    String(point.listeners),
    String(point.detachedNodes),
    String(point.objectUrls),
    String(point.orphanUrls),
  ];
  console.log(
    `${cells.map((cell, index) => `${COLUMNS[index]} ${cell}`).join(' · ')} · ` +
      `message→row p95 ${ms(point.messageP95)} (${point.samples.messages}) · ` +
      `channel switch p95 ${ms(point.switchP95)} (${point.samples.switches}) · ` +
      `load ${point.load.toFixed(1)} · ${point.elapsedS.toFixed(0)} s`,
  );
}

function verdicts(points: readonly Checkpoint[]): [string, boolean | null][] {
  if (points.length < 2) return [['at least two checkpoints (warm-up and end)', false]];
  const [warm, end] = [points[0]!, points.at(-1)!];
  const grew = (pick: (point: Checkpoint) => number) => (pick(end) - pick(warm)) / pick(warm);
  const growth = (label: string, pick: (point: Checkpoint) => number): [string, boolean] => {
    const change = grew(pick);
    return [
      `${label} grew ${(change * 100).toFixed(1)} % (bound ${GROWTH_BOUND * 100} %)`,
      change <= GROWTH_BOUND,
    ];
  };
  const slowdown = (label: string, pick: (point: Checkpoint) => number | null): [string, boolean | null] => {
    const [before, after] = [pick(warm), pick(end)];
    if (before === null || after === null) return [`${label}: too few samples`, null];
    const change = (after - before) / before;
    return [
      `${label} ${ms(before)} → ${ms(after)}, ${(change * 100).toFixed(1)} % (bound ${SLOWDOWN_BOUND * 100} %)`,
      change <= SLOWDOWN_BOUND,
    ];
  };
  return [
    growth('JS heap', (point) => point.heapBytes),
    growth('DOM elements', (point) => point.domNodes),
    [`detached DOM nodes at the end: ${end.detachedNodes}`, end.detachedNodes === 0],
    [`object URLs no element shows at the end: ${end.orphanUrls}`, end.orphanUrls === 0],
    slowdown('message→row p95', (point) => point.messageP95),
    slowdown('channel switch p95', (point) => point.switchP95),
  ];
}

function printSummary(points: readonly Checkpoint[], day: Day): void {
  console.log('\nTargets, the end against the first checkpoint:');
  for (const [text, held] of verdicts(points)) {
    console.log(`  ${held === null ? 'n/a ' : held ? 'held' : 'MISS'}  ${text}`);
  }
  for (const [kind, { count, first }] of day.failures) {
    console.log(`  ${count} ${kind} step(s) failed; the first: ${first.split('\n')[0]}`);
  }
}

// ---- Main ----------------------------------------------------------------------------------

async function checkpoint(page: Page, cdp: CDPSession, day: Day, step: number, startedAt: number) {
  const latencies = await takeLatencies(page);
  const switches = day.takeSwitchTimes();
  const point: Checkpoint = {
    ...(await readFigures(page, cdp)),
    step,
    messageP95: percentile95(latencies),
    switchP95: percentile95(switches),
    samples: { messages: latencies.length, switches: switches.length },
    load: loadavg()[0]!,
    elapsedS: (performance.now() - startedAt) / 1000,
  };
  printCheckpoint(point);
  return point;
}

const service = await startService();
const browser = await launchChromium();
try {
  const world = await makeWorld();
  const first = world.servers[0]!;
  const page = await openChannelAs(
    browser,
    world.reader,
    { serverId: first.id, channelId: first.textChannels[0]!.id },
    instrumentPage,
  );
  const cdp = await openProbe(page);
  const random = randomSource(44);
  const day = new Day(page, world, new Traffic(world), random);
  const steps = daySteps(SCALE, day.overlayCount, random);
  console.log(
    `soak at scale ${SCALE}: ${steps.length} steps, a checkpoint every ${CHECKPOINT_EVERY}, ` +
      `a gateway drop every ${RECONNECT_EVERY}; load ${loadavg()[0]!.toFixed(1)}`,
  );
  const points: Checkpoint[] = [];
  const startedAt = performance.now();
  for (const [index, step] of steps.entries()) {
    await day.run(step, index);
    const done = index + 1;
    if (done % CHECKPOINT_EVERY === 0 || done === steps.length)
      points.push(await checkpoint(page, cdp, day, done, startedAt));
  }
  printSummary(points, day);
} finally {
  await browser.close();
  await service.stop();
}
