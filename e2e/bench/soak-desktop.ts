// The soak's day in the desktop program under Xvfb, read as the memory of its process tree. The
// same traffic and the same shuffled steps as soak.ts reach the host's page; the page switches
// channels and servers through WebKitWebDriver. Dialogs, attachments and voice need the browser
// variant's richer driver and are left out here. Not a test: every 1,000 steps (scaled) it prints
// the PSS of the host and every process below it, and at the end whether it grew at most 10 %
// after the first checkpoint:
//   VELMORA_SERVICE_PORT=8809 VELMORA_WEB_ROOT=$PWD/build/web VELMORA_HOST_BINARY=$PWD/build/host/velmora \
//   VELMORA_SOAK_SCALE=0.05 xvfb-run -a -s "-screen 0 1600x1000x24" dbus-run-session -- \
//   npm run --silent bench:soak-desktop -w e2e
import { readFileSync } from 'node:fs';
import { loadavg } from 'node:os';
import { instanceProcessId, startHost } from '../support/host.js';
import { storedSession } from '../support/people.js';
import { processTree } from '../support/processes.js';
import { startService } from '../support/service.js';
import type { WebDriverSession } from '../support/webdriver.js';
import { daySteps, randomSource, scaled, type Step } from './soak/schedule.js';
import { Traffic } from './soak/traffic.js';
import { makeWorld, type World } from './soak/world.js';

const SCALE = Number(process.env.VELMORA_SOAK_SCALE || 1);
const CHECKPOINT_EVERY = scaled(1_000, SCALE);
const GROWTH_BOUND = 0.1;
/** The browser variant's overlay kinds, so both variants shuffle the same day. */
const OVERLAY_KINDS = 6;

function pssKb(pid: number): number {
  try {
    const rollup = readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8');
    return Number(/^Pss:\s+(\d+) kB/m.exec(rollup)?.[1] ?? 0);
  } catch {
    // A process that ended between listing and reading.
    return 0;
  }
}

async function treePssKb(): Promise<number> {
  const root = await instanceProcessId();
  if (root === null) throw new Error('The host is not running');
  return processTree(root).reduce((sum, pid) => sum + pssKb(pid), 0);
}

async function signIn(page: WebDriverSession, world: World): Promise<void> {
  await page.waitFor('return document.readyState === "complete"', 60_000);
  await page.execute(
    `localStorage.setItem('velmora_session', arguments[0]);
     localStorage.setItem('velmora_onboarding_skipped', '1');
     location.reload();
     return null`,
    [storedSession(world.reader)],
  );
}

/** Opens a server from the rail, then one of its text channels, through the page's own controls. */
async function openChannel(page: WebDriverSession, serverId: string, channelId: string): Promise<void> {
  const pill = `.server-pill[data-server-id="${serverId}"]`;
  const row = `.channel-row[data-channel-id="${channelId}"] .channel-button`;
  await page.waitFor(`return document.querySelector('${pill}') !== null`, 30_000);
  await page.click(pill);
  await page.waitFor(`return document.querySelector('${row}') !== null`, 30_000);
  await page.click(row);
}

async function runStep(
  page: WebDriverSession,
  world: World,
  traffic: Traffic,
  step: Step,
  random: () => number,
) {
  const pick = <T>(items: readonly T[]): T => items[Math.floor(random() * items.length)]!;
  const anyChannel = () => pick(world.servers.flatMap((server) => server.textChannels)).id;
  switch (step.kind) {
    case 'message':
      await traffic.message(anyChannel());
      return;
    case 'reaction':
      return traffic.react(anyChannel());
    case 'edit':
      return traffic.edit(anyChannel());
    case 'delete':
      return traffic.remove(anyChannel());
    case 'channel':
    case 'server': {
      const server = pick(world.servers);
      return openChannel(page, server.id, pick(server.textChannels).id);
    }
    default:
      // Dialogs, attachments and voice: the browser variant's.
      return;
  }
}

const service = await startService();
const host = await startHost();
try {
  const world = await makeWorld();
  await signIn(host.page, world);
  const first = world.servers[0]!;
  await openChannel(host.page, first.id, first.textChannels[0]!.id);
  const random = randomSource(44);
  const traffic = new Traffic(world);
  const steps = daySteps(SCALE, OVERLAY_KINDS, random);
  console.log(
    `desktop soak at scale ${SCALE}: ${steps.length} steps, a checkpoint every ${CHECKPOINT_EVERY}`,
  );
  const figures: number[] = [];
  let failed = 0;
  for (const [index, step] of steps.entries()) {
    if (index % 50 === 0) await traffic.presence(index / 50);
    await runStep(host.page, world, traffic, step, random).catch((error: Error) => {
      if (failed++ === 0) console.warn(`step ${index} (${step.kind}) failed: ${error.message}`);
    });
    const done = index + 1;
    if (done % CHECKPOINT_EVERY !== 0 && done !== steps.length) continue;
    figures.push(await treePssKb());
    console.log(
      `step ${done} · process tree PSS ${(figures.at(-1)! / 1024).toFixed(1)} MiB · load ${loadavg()[0]!.toFixed(1)}`,
    );
  }
  if (figures.length >= 2) {
    const growth = (figures.at(-1)! - figures[0]!) / figures[0]!;
    const held = growth <= GROWTH_BOUND ? 'held' : 'MISS';
    console.log(
      `\n${held}  process tree PSS grew ${(growth * 100).toFixed(1)} % (bound ${GROWTH_BOUND * 100} %)`,
    );
  }
  if (failed > 0) console.log(`${failed} step(s) failed`);
} finally {
  await host.stop();
  await service.stop();
}
