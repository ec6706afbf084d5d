// How fast the desktop program shows its first screen and what it costs to keep it up, against the
// least a GTK 3 window with a WebKitGTK 4.1 webview costs (blank-webview.cpp beside this file, built
// here: it loads an empty page from a custom scheme and shows its window when the load finished).
// Not a test: it starts each program several times, alternately, each with an empty home folder,
// and prints the time from spawn to the window being mapped (the page asks for that once its first
// screen is up), then, a few seconds later, the processor time the idle screen uses (% of one core
// over 3 s) and the memory of the process and its WebKit processes; last, the ratios of the medians
// to the blank page's. The program runs with no session (the sign-in screen) and signed in, against
// the local service on the port the build's web application calls:
//   VELMORA_SERVICE_PORT=8796 VELMORA_WEB_ROOT=$PWD/build/web VELMORA_HOST_BINARY=$PWD/build/host/velmora \
//   xvfb-run -a -s "-screen 0 1600x1000x24" dbus-run-session -- npm run bench:startup -w e2e
// VELMORA_BENCH_RUNS sets the number of starts per case (5). Shared library pages count in the PSS
// of every process that maps them, so the PSS total reads lower while other WebKit programs run.
import { type ChildProcess, execFile, execFileSync, spawn } from 'node:child_process';
import { existsSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync } from 'node:fs';
import { loadavg, tmpdir } from 'node:os';
import { basename, dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';
import { HOST_BINARY, MAIN_WINDOW_TITLE, endInstance, instanceProcessId } from '../support/host.js';
import { registerPerson, shareServer } from '../support/people.js';
import { startService } from '../support/service.js';
import { WebKitDriver } from '../support/webdriver.js';

const run = promisify(execFile);

const RUNS = Number(process.env.VELMORA_BENCH_RUNS || 5);
/** How long after the first screen the memory is read, so start-up work has settled and the
 * sign-in backdrop has come to rest (10 s without input): the idle screen is what is measured. */
const SETTLE_MS = 14_000;
/** The last part of that wait, over which the processor time the idle screen uses is counted. */
const IDLE_WINDOW_MS = 3_000;
const SHOW_TIMEOUT_MS = 30_000;
/** The host shows its window by itself this long after start when the page never asks. */
const SHOW_FALLBACK_MS = 8_000;

const pause = (ms: number) => new Promise((done) => setTimeout(done, ms));

type ProcessKind = 'host' | 'web' | 'network' | 'other';

interface ProcessMemory {
  pid: number;
  kind: ProcessKind;
  rssKb: number;
  /** Null where smaps_rollup cannot be read. */
  pssKb: number | null;
}

interface RunResult {
  startMs: number;
  /** How long after the program the first web process started; null where none was found. */
  webUpMs: number | null;
  /** The machine's load average over the last minute when the run ended. */
  load: number;
  processes: ProcessMemory[];
  /** Processor time of the host and its processes on the idle first screen, in % of one core. */
  idleCpuPercent: number;
}

/** What is started and the title of the window whose map ends the start. */
interface Program {
  binary: string;
  args: string[];
  title: string;
}

interface Scenario {
  name: string;
  program: Program;
  /** Puts what the start needs into the fresh home folder. */
  prepareHome(homeDir: string): Promise<void>;
}

// ---- The X server's view: when a top-level window is mapped --------------------------------

interface MapEvent {
  windowId: string;
  at: number;
}

/** Records every top-level window the X server maps, with the time it was reported. */
class WindowMapWatcher {
  private readonly events: MapEvent[] = [];
  private pendingAt: number | null = null;
  private buffered = '';

  private constructor(private readonly child: ChildProcess) {
    child.stdout?.on('data', (chunk: Buffer) => this.read(chunk.toString(), performance.now()));
  }

  static async start(): Promise<WindowMapWatcher> {
    // xev reports map events of the root's children; stdbuf keeps it from holding lines back.
    const child = spawn('stdbuf', ['-oL', 'xev', '-root', '-event', 'substructure'], {
      stdio: ['ignore', 'pipe', 'inherit'],
    });
    const watcher = new WindowMapWatcher(child);
    await pause(500);
    if (child.exitCode !== null) throw new Error('xev could not watch the X server');
    return watcher;
  }

  // A map event takes two lines: "MapNotify event, …" then "event 0x…, window 0x…, override NO".
  private read(text: string, at: number): void {
    const lines = (this.buffered + text).split('\n');
    this.buffered = lines.pop() ?? '';
    for (const line of lines) {
      if (line.startsWith('MapNotify event')) {
        this.pendingAt = at;
        continue;
      }
      const mapped = /window (0x[0-9a-f]+), override NO/.exec(line);
      if (mapped && this.pendingAt !== null) this.events.push({ windowId: mapped[1]!, at: this.pendingAt });
      this.pendingAt = null;
    }
  }

  /** When a window titled `title` was first mapped after `since`. */
  async waitForMapped(title: string, since: number, timeoutMs: number): Promise<number> {
    const deadline = Date.now() + timeoutMs;
    let checked = 0;
    while (Date.now() < deadline) {
      for (; checked < this.events.length; checked++) {
        const event = this.events[checked]!;
        if (event.at >= since && (await windowName(event.windowId)) === title) return event.at;
      }
      await pause(20);
    }
    throw new Error(`No window titled "${title}" was mapped within ${timeoutMs} ms`);
  }

  stop(): void {
    this.child.kill('SIGTERM');
  }
}

async function windowName(windowId: string): Promise<string | null> {
  try {
    const { stdout } = await run('xdotool', ['getwindowname', String(Number(windowId))]);
    return stdout.trim();
  } catch {
    return null;
  }
}

// ---- Memory from /proc -------------------------------------------------------------------

interface ProcessStat {
  state: string;
  parent: number;
  /** User plus system time, in clock ticks. */
  cpuTicks: number;
  /** When the process started, in clock ticks after boot. */
  startTicks: number;
}

function processStat(pid: number): ProcessStat | null {
  try {
    const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
    // The fields after the name, which ends at the last ")", begin with the state; the parent follows.
    const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    // Fields 14 and 15 (user and system time) sit at 11 and 12 counting from the state, field 3.
    return {
      state: fields[0]!,
      parent: Number(fields[1]),
      cpuTicks: Number(fields[11]) + Number(fields[12]),
      startTicks: Number(fields[19]),
    };
  } catch {
    return null;
  }
}

/** Whether `pid` still runs; an ended child nobody has collected yet does not. */
function isRunning(pid: number): boolean {
  const stat = processStat(pid);
  return stat !== null && stat.state !== 'Z';
}

/** `root` and every process below it, parents first. */
function processTree(root: number): number[] {
  const children = new Map<number, number[]>();
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    const parent = processStat(Number(entry))?.parent;
    if (parent !== undefined) children.set(parent, [...(children.get(parent) ?? []), Number(entry)]);
  }
  const tree = [root];
  for (let index = 0; index < tree.length; index++) tree.push(...(children.get(tree[index]!) ?? []));
  return tree;
}

const CLOCK_TICKS_PER_SECOND = Number(execFileSync('getconf', ['CLK_TCK']).toString());

/** Processor time used so far by the processes of `pids` that still run. */
function cpuTicks(pids: readonly number[]): number {
  return pids.reduce((sum, pid) => sum + (processStat(pid)?.cpuTicks ?? 0), 0);
}

function processKind(pid: number, root: number): ProcessKind {
  if (pid === root) return 'host';
  const program = basename(readFileSync(`/proc/${pid}/cmdline`, 'utf8').split('\0')[0] ?? '');
  if (program === 'WebKitWebProcess') return 'web';
  if (program === 'WebKitNetworkProcess') return 'network';
  return 'other';
}

function kilobytes(text: string, field: string): number | null {
  const match = new RegExp(`^${field}:\\s+(\\d+) kB`, 'm').exec(text);
  return match ? Number(match[1]) : null;
}

function readMemory(pid: number, root: number): ProcessMemory | null {
  try {
    const rssKb = kilobytes(readFileSync(`/proc/${pid}/status`, 'utf8'), 'VmRSS');
    // Kernel threads and processes already ending have no resident set.
    if (rssKb === null) return null;
    let pssKb: number | null = null;
    try {
      pssKb = kilobytes(readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8'), 'Pss');
    } catch {
      // Not readable for processes of other users without the right to trace them.
    }
    return { pid, kind: processKind(pid, root), rssKb, pssKb };
  } catch {
    return null;
  }
}

/** When the first web process started, after `root`, in ms (the kernel counts in clock ticks). */
function webProcessStartMs(root: number, processes: readonly ProcessMemory[]): number | null {
  const rootStart = processStat(root)?.startTicks;
  const webStarts = processes.flatMap((member) =>
    member.kind === 'web' ? (processStat(member.pid)?.startTicks ?? []) : [],
  );
  if (rootStart === undefined || webStarts.length === 0) return null;
  return ((Math.min(...webStarts) - rootStart) * 1000) / CLOCK_TICKS_PER_SECOND;
}

// ---- One start of the program --------------------------------------------------------------

function hostEnvironment(homeDir: string): NodeJS.ProcessEnv {
  const env: NodeJS.ProcessEnv = {
    ...process.env,
    HOME: homeDir,
    XDG_DATA_HOME: join(homeDir, 'data'),
    XDG_CACHE_HOME: join(homeDir, 'cache'),
    XDG_CONFIG_HOME: join(homeDir, 'config'),
    // A shader cache the web process still writes while ending would keep the home from being removed.
    MESA_SHADER_CACHE_DISABLE: 'true',
  };
  delete env.VELMORA_AUTOMATION;
  delete env.VELMORA_TEST_PAGE_SCRIPT;
  return env;
}

async function waitForExit(pids: readonly number[], timeoutMs: number): Promise<void> {
  const deadline = Date.now() + timeoutMs;
  let alive = pids;
  while (alive.length > 0 && Date.now() < deadline) {
    await pause(100);
    alive = alive.filter(isRunning);
  }
  for (const pid of alive) process.kill(pid, 'SIGKILL');
}

/** Ends the host and the processes it started, so the next run starts alone. */
async function stopHost(host: ChildProcess, tree: readonly number[]): Promise<void> {
  if (host.exitCode === null && host.signalCode === null) {
    const exited = new Promise((done) => host.once('exit', done));
    host.kill('SIGTERM');
    await Promise.race([exited, pause(10_000)]);
  }
  await waitForExit(tree, 10_000);
}

async function startOnce(watcher: WindowMapWatcher, homeDir: string, program: Program): Promise<RunResult> {
  let errors = '';
  const spawnedAt = performance.now();
  const host = spawn(program.binary, program.args, {
    env: hostEnvironment(homeDir),
    stdio: ['ignore', 'ignore', 'pipe'],
  });
  host.stderr?.on('data', (chunk: Buffer) => (errors = (errors + chunk.toString()).slice(-4_000)));
  const pid = host.pid!;
  let tree: number[] = [pid];
  try {
    const shownAt = await watcher.waitForMapped(program.title, spawnedAt, SHOW_TIMEOUT_MS);
    await pause(SETTLE_MS - IDLE_WINDOW_MS);
    tree = processTree(pid);
    const ticksBefore = cpuTicks(tree);
    await pause(IDLE_WINDOW_MS);
    const idleCpuPercent =
      ((cpuTicks(tree) - ticksBefore) * 100_000) / CLOCK_TICKS_PER_SECOND / IDLE_WINDOW_MS;
    const processes = processTree(pid).flatMap((member) => readMemory(member, pid) ?? []);
    return {
      startMs: shownAt - spawnedAt,
      webUpMs: webProcessStartMs(pid, processes),
      load: loadavg()[0]!,
      processes,
      idleCpuPercent,
    };
  } catch (error) {
    throw new Error(`${(error as Error).message}; the host said:\n${errors}`);
  } finally {
    await stopHost(host, tree);
  }
}

// ---- Scenarios -----------------------------------------------------------------------------

const SESSION_KEY = 'velmora_session';

/** Whether any of the web view's storage files under `dir` holds `key`, in either text encoding. */
function storageHolds(dir: string, key: string): boolean {
  if (!existsSync(dir)) return false;
  const encodings = [Buffer.from(key, 'utf8'), Buffer.from(key, 'utf16le')];
  return readdirSync(dir, { recursive: true, encoding: 'utf8' }).some((entry) => {
    try {
      const path = join(dir, entry);
      if (!statSync(path).isFile()) return false;
      const bytes = readFileSync(path);
      return encodings.some((encoded) => bytes.includes(encoded));
    } catch {
      // A journal the database removed between listing and reading.
      return false;
    }
  });
}

/** Signs a fresh person in by writing the session into the program's own storage, the way the
 * application keeps it, through one automated start that the measured starts do not include. */
async function storeSession(homeDir: string): Promise<void> {
  const person = await registerPerson('bench');
  await shareServer(person, []);
  const driver = await WebKitDriver.start({ ...hostEnvironment(homeDir), VELMORA_AUTOMATION: '1' });
  try {
    const page = await driver.newSession(HOST_BINARY);
    await page.execute('localStorage.setItem(arguments[0], arguments[1])', [
      SESSION_KEY,
      JSON.stringify({ accessToken: person.token, refreshToken: person.refreshToken }),
    ]);
    // The network process writes local storage to disk in batches; wait until it has.
    const deadline = Date.now() + 15_000;
    while (!storageHolds(join(homeDir, 'data'), SESSION_KEY)) {
      if (Date.now() > deadline) throw new Error('The stored session never reached the disk');
      await pause(200);
    }
    await page.delete();
  } finally {
    const priming = await instanceProcessId();
    const tree = priming === null ? [] : processTree(priming);
    await driver.stop();
    await endInstance();
    // Its WebKit processes end a little after it; the measured start must not share the machine.
    await waitForExit(tree, 10_000);
  }
}

/** Builds the baseline program beside this file into a temporary folder; answers its path. */
async function buildBlankWebview(): Promise<string> {
  const source = join(dirname(fileURLToPath(import.meta.url)), 'blank-webview.cpp');
  const binary = join(mkdtempSync(join(tmpdir(), 'velmora-blank-')), 'blank-webview');
  const { stdout } = await run('pkg-config', ['--cflags', '--libs', 'gtk+-3.0', 'webkit2gtk-4.1']);
  await run('c++', ['-O2', '-std=c++20', '-o', binary, source, ...stdout.trim().split(/\s+/)]);
  return binary;
}

const BLANK_TITLE = 'Blank webview';
const noPreparation = async () => undefined;

function scenarios(blankBinary: string): Scenario[] {
  const host: Program = { binary: HOST_BINARY, args: [], title: MAIN_WINDOW_TITLE };
  return [
    {
      name: 'blank page (baseline)',
      program: { binary: blankBinary, args: [BLANK_TITLE], title: BLANK_TITLE },
      prepareHome: noPreparation,
    },
    { name: 'no session (sign-in screen)', program: host, prepareHome: noPreparation },
    { name: 'signed in (main screen)', program: host, prepareHome: storeSession },
  ];
}

// ---- Figures -------------------------------------------------------------------------------

function median(values: readonly number[]): number {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle]! : (sorted[middle - 1]! + sorted[middle]!) / 2;
}

interface Row {
  startMs: number;
  webUpMs: number | null;
  idleCpu: number;
  load: number;
  host: number;
  web: number;
  network: number;
  /** Anything else the host started, such as a sandbox wrapper; counted in the totals only. */
  other: number;
  total: number;
  /** Null where a process's proportional set could not be read. */
  pss: number | null;
}

function rowOf(result: RunResult): Row {
  const rss = (kind: ProcessKind) =>
    result.processes.filter((member) => member.kind === kind).reduce((sum, member) => sum + member.rssKb, 0);
  const pss = result.processes.map((member) => member.pssKb);
  return {
    startMs: result.startMs,
    webUpMs: result.webUpMs,
    idleCpu: result.idleCpuPercent,
    load: result.load,
    host: rss('host'),
    web: rss('web'),
    network: rss('network'),
    other: rss('other'),
    total: result.processes.reduce((sum, member) => sum + member.rssKb, 0),
    pss: pss.includes(null) ? null : pss.reduce<number>((sum, value) => sum + value!, 0),
  };
}

const COLUMNS = [
  'start ms',
  'web up ms',
  'idle CPU',
  'host RSS',
  'web RSS',
  'network RSS',
  'total RSS',
  'PSS total',
  'load',
];
const mib = (kb: number | null) => (kb === null ? 'n/a' : `${(kb / 1024).toFixed(1)} MiB`);

function cells(label: string, row: Row): string[] {
  const memory = [row.host, row.web, row.network, row.total].map(mib);
  const idle = `${row.idleCpu.toFixed(1)} %`;
  const webUp = row.webUpMs === null ? 'n/a' : row.webUpMs.toFixed(0);
  return [label, row.startMs.toFixed(0), webUp, idle, ...memory, mib(row.pss), row.load.toFixed(1)];
}

function summarise(rows: readonly Row[], pick: (values: number[]) => number, label: string): string[] {
  const of = (field: keyof Row) => pick(rows.map((row) => row[field] ?? Number.NaN));
  const pss = rows.some((row) => row.pss === null) ? null : of('pss');
  return cells(label, {
    startMs: of('startMs'),
    webUpMs: rows.some((row) => row.webUpMs === null) ? null : of('webUpMs'),
    idleCpu: of('idleCpu'),
    load: of('load'),
    host: of('host'),
    web: of('web'),
    network: of('network'),
    other: of('other'),
    total: of('total'),
    pss,
  });
}

function printTable(name: string, results: readonly RunResult[]): void {
  const rows = results.map(rowOf);
  const lines = [
    ['', ...COLUMNS],
    ...rows.map((row, index) => cells(`run ${index + 1}`, row)),
    summarise(rows, median, 'median'),
    summarise(rows, (values) => Math.max(...values), 'max'),
  ];
  const widths = lines[0]!.map((_, column) => Math.max(...lines.map((line) => line[column]!.length)));
  console.log(`\n${name}, ${rows.length} starts:`);
  for (const line of lines)
    console.log(line.map((cell, column) => cell.padStart(widths[column]!)).join('  '));
  if (rows.some((row) => row.other > 0)) console.log('  the totals include other processes the host started');
  if (rows.some((row) => row.startMs >= SHOW_FALLBACK_MS - 500)) {
    console.log(
      `  a start near ${SHOW_FALLBACK_MS} ms may be the host's own show fallback, not the page's request`,
    );
  }
}

// ---- Main ----------------------------------------------------------------------------------

async function measureOnce(watcher: WindowMapWatcher, scenario: Scenario): Promise<RunResult> {
  const homeDir = mkdtempSync(join(tmpdir(), 'velmora-bench-'));
  try {
    await scenario.prepareHome(homeDir);
    return await startOnce(watcher, homeDir, scenario.program);
  } finally {
    rmSync(homeDir, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
  }
}

/** Runs every case once per round, so a change in the machine's load falls on all of them alike. */
async function measureAlternately(
  watcher: WindowMapWatcher,
  cases: readonly Scenario[],
): Promise<RunResult[][]> {
  const results: RunResult[][] = cases.map(() => []);
  for (let round = 0; round < RUNS; round++) {
    for (const [index, scenario] of cases.entries())
      results[index]!.push(await measureOnce(watcher, scenario));
  }
  return results;
}

const TARGETS = { start: 1.3, pss: 1.2, idleCpuPercent: 2 };

function printRatios(name: string, results: readonly RunResult[], baseline: readonly RunResult[]): void {
  const [rows, base] = [results.map(rowOf), baseline.map(rowOf)];
  const of = (list: Row[], field: 'startMs' | 'pss' | 'idleCpu') =>
    median(list.map((row) => row[field] ?? NaN));
  const start = of(rows, 'startMs') / of(base, 'startMs');
  const pss = of(rows, 'pss') / of(base, 'pss');
  const idle = of(rows, 'idleCpu');
  const verdict = (ok: boolean) => (ok ? 'within target' : 'OVER target');
  console.log(
    `${name}: start ${start.toFixed(2)}x (target <= ${TARGETS.start}x, ${verdict(start <= TARGETS.start)}), ` +
      `PSS ${pss.toFixed(2)}x (target <= ${TARGETS.pss}x, ${verdict(pss <= TARGETS.pss)}), ` +
      `idle CPU ${idle.toFixed(1)} % of a core (target <= ${TARGETS.idleCpuPercent} %, ${verdict(idle <= TARGETS.idleCpuPercent)})`,
  );
}

if (!process.env.DISPLAY) throw new Error('No DISPLAY: run under xvfb-run -a dbus-run-session -- …');
if ((await instanceProcessId()) !== null) {
  throw new Error('Another Velmora instance holds the name on this session bus: run under dbus-run-session');
}
const blankBinary = await buildBlankWebview();
const cases = scenarios(blankBinary);
const service = await startService();
const watcher = await WindowMapWatcher.start();
try {
  const [baseline, ...results] = await measureAlternately(watcher, cases);
  printTable(cases[0]!.name, baseline!);
  for (const [index, result] of results.entries()) printTable(cases[index + 1]!.name, result);
  console.log(`\nMedians against the ${cases[0]!.name}, ${RUNS} alternate starts each:`);
  for (const [index, result] of results.entries()) printRatios(cases[index + 1]!.name, result, baseline!);
} finally {
  watcher.stop();
  await service.stop();
  rmSync(dirname(blankBinary), { recursive: true, force: true });
}
