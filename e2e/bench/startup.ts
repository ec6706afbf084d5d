// How fast the desktop program shows its first screen and what it costs to keep it up, against the
// least a GTK 3 window with a WebKitGTK 4.1 webview costs (blank-webview.cpp beside this file, built
// here: it loads an empty page from a custom scheme and shows its window when the load finished).
// Not a test: it starts each program several times, alternately, each with an empty home folder,
// and prints the time from spawn to the window being mapped (the page asks for that once its first
// screen is up), then, a few seconds later, the processor time the idle screen uses (% of one core
// over 3 s) and the memory of the process and its WebKit processes; last, the ratios of the medians
// to the blank page's. The blank page runs twice: with WebKit's default drawing and, as the program
// draws, without accelerated compositing; the targets are against the latter, and a start whose
// window only the host's show fallback brought up fails its case (the benchmark then exits 1). The program runs with no session (the sign-in screen) and signed in, against
// the local service on the port the build's web application calls:
//   VELMORA_SERVICE_PORT=8796 VELMORA_WEB_ROOT=$PWD/build/web VELMORA_HOST_BINARY=$PWD/build/host/velmora \
//   xvfb-run -a -s "-screen 0 1600x1000x24" dbus-run-session -- npm run bench:startup -w e2e
// VELMORA_BENCH_RUNS sets the number of starts per case (5); VELMORA_BENCH_STEPS=1 also prints
// every step the last start of each case wrote. Shared library pages count in the PSS
// of every process that maps them, so the PSS total reads lower while other WebKit programs run.
// Both programs write when each step of their start happened (the host when VELMORA_STARTUP_TIMELINE
// is set, on the clock this reads too): the timeline of each case is printed as medians, and the
// memory of each process of the last start is broken down by what its pages hold.
import { type ChildProcess, execFile, execFileSync, spawn } from 'node:child_process';
import { existsSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync } from 'node:fs';
import { loadavg, tmpdir } from 'node:os';
import { basename, dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';
import { HOST_BINARY, MAIN_WINDOW_TITLE, endInstance, instanceProcessId } from '../support/host.js';
import { registerPerson, shareServer } from '../support/people.js';
import { isRunning, processStat, processTree, programName } from '../support/processes.js';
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
  /** Pages no other process maps (private clean and dirty). Library pages leave it while another
   * program maps them too, so it moves with what else runs, like PSS. */
  ussKb: number | null;
}

/** When each step of the start happened, in ms after the spawn; the first time each was written. */
type Timeline = Map<string, number>;

interface RunResult {
  startMs: number;
  timeline: Timeline;
  /** How long after the program the first web process started; null where none was found. */
  webUpMs: number | null;
  /** The machine's load average over the last minute when the run ended. */
  load: number;
  processes: ProcessMemory[];
  /** Processor time of the host and its processes on the idle first screen, in % of one core. */
  idleCpuPercent: number;
  /** What the pages of each process hold, read at the same time as the memory. */
  breakdowns: Map<number, MemoryBreakdown>;
  /** The window came up only through the host's own show fallback: the page never asked for it. */
  shownByFallback: boolean;
}

/** What is started and the title of the window whose map ends the start. */
interface Program {
  binary: string;
  args: string[];
  title: string;
  /** The timeline step the page writes when it asks for its window; none for the blank page. */
  showRequestStep?: string;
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

const CLOCK_TICKS_PER_SECOND = Number(execFileSync('getconf', ['CLK_TCK']).toString());

/** Processor time used so far by the processes of `pids` that still run. */
function cpuTicks(pids: readonly number[]): number {
  return pids.reduce((sum, pid) => sum + (processStat(pid)?.cpuTicks ?? 0), 0);
}

function processKind(pid: number, root: number): ProcessKind {
  if (pid === root) return 'host';
  const program = programName(pid);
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
    let ussKb: number | null = null;
    try {
      const rollup = readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8');
      pssKb = kilobytes(rollup, 'Pss');
      const [clean, dirty] = [kilobytes(rollup, 'Private_Clean'), kilobytes(rollup, 'Private_Dirty')];
      ussKb = clean === null || dirty === null ? null : clean + dirty;
    } catch {
      // Not readable for processes of other users without the right to trace them.
    }
    return { pid, kind: processKind(pid, root), rssKb, pssKb, ussKb };
  } catch {
    return null;
  }
}

// ---- What the pages of a process hold, from /proc/<pid>/smaps -------------------------------

const MEMORY_PARTS = [
  'anonymous: JS and other heaps',
  'malloc arena ([heap])',
  'shared memory: drawing',
  'libraries',
  'fonts',
  'other files',
  'stacks and kernel',
] as const;
type MemoryPart = (typeof MEMORY_PARTS)[number];

interface MemoryBreakdown {
  /** PSS in kB of each part. */
  parts: Map<MemoryPart, number>;
  /** PSS in kB of each font file mapped, by its file name. */
  fonts: Map<string, number>;
}

// WebKit's JavaScript heap and its allocator take their memory as anonymous mappings, so the
// anonymous part is where the page's objects live; the drawing buffers the web process shares
// with the host are memfd or /dev/shm mappings.
function memoryPart(mapping: string): MemoryPart {
  if (mapping === '') return 'anonymous: JS and other heaps';
  if (mapping === '[heap]') return 'malloc arena ([heap])';
  if (mapping.startsWith('/memfd:') || mapping.startsWith('/dev/shm/') || mapping.startsWith('/SYSV'))
    return 'shared memory: drawing';
  if (mapping.startsWith('[')) return 'stacks and kernel';
  if (/\.so(\.|$| )/.test(mapping)) return 'libraries';
  if (mapping.includes('/fonts/')) return 'fonts';
  return 'other files';
}

function readBreakdown(pid: number): MemoryBreakdown | null {
  let text: string;
  try {
    text = readFileSync(`/proc/${pid}/smaps`, 'utf8');
  } catch {
    return null;
  }
  const parts = new Map<MemoryPart, number>();
  const fonts = new Map<string, number>();
  let mapping = '';
  for (const line of text.split('\n')) {
    // A mapping's header: address range, permissions, offset, device, inode, then its name if any.
    const header = /^[0-9a-f]+-[0-9a-f]+ \S+ \S+ \S+ \S+\s*(.*)$/.exec(line);
    if (header) {
      mapping = header[1]!.trim();
      continue;
    }
    const pss = /^Pss:\s+(\d+) kB/.exec(line);
    if (!pss) continue;
    const part = memoryPart(mapping);
    parts.set(part, (parts.get(part) ?? 0) + Number(pss[1]));
    if (part === 'fonts') fonts.set(basename(mapping), (fonts.get(basename(mapping)) ?? 0) + Number(pss[1]));
  }
  return { parts, fonts };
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

/** Splits what a program writes to stderr into its timeline lines and the rest, kept for errors. */
class StderrReader {
  readonly timeline: Timeline = new Map();
  errors = '';
  private buffered = '';

  /** `spawnedUs`: CLOCK_MONOTONIC at the spawn, the clock of the timeline lines. */
  constructor(private readonly spawnedUs: bigint) {}

  read(text: string): void {
    const lines = (this.buffered + text).split('\n');
    this.buffered = lines.pop() ?? '';
    for (const line of lines) {
      const step = /^velmora-timeline (\d+) (.+)$/.exec(line);
      if (!step) {
        this.errors = (this.errors + line + '\n').slice(-4_000);
        continue;
      }
      const atMs = Number(BigInt(step[1]!) - this.spawnedUs) / 1000;
      if (!this.timeline.has(step[2]!)) this.timeline.set(step[2]!, atMs);
    }
  }
}

async function startOnce(watcher: WindowMapWatcher, homeDir: string, program: Program): Promise<RunResult> {
  // Node's high-resolution clock is CLOCK_MONOTONIC, the clock the timeline lines are written in.
  const stderr = new StderrReader(process.hrtime.bigint() / 1000n);
  const spawnedAt = performance.now();
  const host = spawn(program.binary, program.args, {
    env: { ...hostEnvironment(homeDir), VELMORA_STARTUP_TIMELINE: '1' },
    stdio: ['ignore', 'ignore', 'pipe'],
  });
  host.stderr?.on('data', (chunk: Buffer) => stderr.read(chunk.toString()));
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
    const breakdowns = new Map(
      processes.flatMap(({ pid: member }) => {
        const breakdown = readBreakdown(member);
        return breakdown ? [[member, breakdown] as const] : [];
      }),
    );
    return {
      startMs: shownAt - spawnedAt,
      timeline: stderr.timeline,
      webUpMs: webProcessStartMs(pid, processes),
      load: loadavg()[0]!,
      processes,
      idleCpuPercent,
      breakdowns,
      shownByFallback: program.showRequestStep !== undefined && !stderr.timeline.has(program.showRequestStep),
    };
  } catch (error) {
    throw new Error(`${(error as Error).message}; the host said:\n${stderr.errors}`);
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
const SHOW_REQUESTED = 'page velmora:show-requested';
const noPreparation = async () => undefined;

/** The two blank pages come first: WebKit's default drawing, then the program's own way of drawing
 * (no accelerated compositing), which is the baseline the targets are set against. */
function scenarios(blankBinary: string): Scenario[] {
  const host: Program = {
    binary: HOST_BINARY,
    args: [],
    title: MAIN_WINDOW_TITLE,
    showRequestStep: SHOW_REQUESTED,
  };
  return [
    {
      name: 'blank page, default drawing',
      program: { binary: blankBinary, args: [BLANK_TITLE], title: BLANK_TITLE },
      prepareHome: noPreparation,
    },
    {
      name: 'blank page, no compositing (baseline)',
      program: { binary: blankBinary, args: [BLANK_TITLE, '--no-compositing'], title: BLANK_TITLE },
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
  uss: number | null;
}

function rowOf(result: RunResult): Row {
  const rss = (kind: ProcessKind) =>
    result.processes.filter((member) => member.kind === kind).reduce((sum, member) => sum + member.rssKb, 0);
  const total = (values: (number | null)[]) =>
    values.includes(null) ? null : values.reduce<number>((sum, value) => sum + value!, 0);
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
    pss: total(result.processes.map((member) => member.pssKb)),
    uss: total(result.processes.map((member) => member.ussKb)),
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
  'USS total',
  'load',
];
const mib = (kb: number | null) => (kb === null ? 'n/a' : `${(kb / 1024).toFixed(1)} MiB`);

function cells(label: string, row: Row): string[] {
  const memory = [row.host, row.web, row.network, row.total].map(mib);
  const idle = `${row.idleCpu.toFixed(1)} %`;
  const webUp = row.webUpMs === null ? 'n/a' : row.webUpMs.toFixed(0);
  return [
    label,
    row.startMs.toFixed(0),
    webUp,
    idle,
    ...memory,
    mib(row.pss),
    mib(row.uss),
    row.load.toFixed(1),
  ];
}

function summarise(rows: readonly Row[], pick: (values: number[]) => number, label: string): string[] {
  const of = (field: keyof Row) => pick(rows.map((row) => row[field] ?? Number.NaN));
  const ofKnown = (field: 'pss' | 'uss') => (rows.some((row) => row[field] === null) ? null : of(field));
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
    pss: ofKnown('pss'),
    uss: ofKnown('uss'),
  });
}

/** Prints `lines` as columns: the first left-aligned, the others right-aligned. */
function printTableLines(lines: readonly string[][]): void {
  const widths = lines[0]!.map((_, column) => Math.max(...lines.map((line) => line[column]!.length)));
  for (const line of lines) {
    const padded = line.map((cell, column) =>
      column === 0 ? cell.padEnd(widths[column]!) : cell.padStart(widths[column]!),
    );
    console.log(padded.join('  '));
  }
}

function printTable(name: string, results: readonly RunResult[]): void {
  const rows = results.map(rowOf);
  const lines = [
    ['', ...COLUMNS],
    ...rows.map((row, index) =>
      cells(`run ${index + 1}${results[index]!.shownByFallback ? ' (fallback)' : ''}`, row),
    ),
    summarise(rows, median, 'median'),
    summarise(rows, (values) => Math.max(...values), 'max'),
  ];
  console.log(`\n${name}, ${rows.length} starts:`);
  printTableLines(lines);
  if (rows.some((row) => row.other > 0)) console.log('  the totals include other processes the host started');
  if (results.some((result) => result.shownByFallback)) {
    console.log(
      `  (fallback): the page never asked for its window; the host showed it after ${SHOW_FALLBACK_MS} ms`,
    );
  }
}

// ---- Timeline and memory breakdown ---------------------------------------------------------

type StepReader = (run: RunResult) => number | undefined;

const written =
  (name: string): StepReader =>
  (run) =>
    run.timeline.get(name);

const firstWritten =
  (pattern: RegExp): StepReader =>
  (run) => {
    const times = [...run.timeline].flatMap(([name, at]) => (pattern.test(name) ? [at] : []));
    return times.length > 0 ? Math.min(...times) : undefined;
  };

/** When the host served the last script the page ran before its scripts were evaluated. */
const initialScriptsServed: StepReader = (run) => {
  const evaluated = run.timeline.get('page velmora:scripts-evaluated');
  const times = [...run.timeline].flatMap(([name, at]) =>
    /^request .*\.js$/.test(name) && (evaluated === undefined || at <= evaluated) ? [at] : [],
  );
  return times.length > 0 ? Math.max(...times) : undefined;
};

/** The steps of a start in their order; a program that does not write a step shows n/a there. */
const TIMELINE: readonly { label: string; at: StepReader }[] = [
  { label: 'main() entered', at: written('main') },
  { label: 'GTK ready', at: written('gtk ready') },
  { label: 'window and web view created', at: written('window created') },
  { label: 'web process up', at: (run) => run.webUpMs ?? undefined },
  { label: 'host set up (tray)', at: written('setup done') },
  { label: 'first request (document)', at: firstWritten(/^request /) },
  { label: 'document received', at: written('page document received') },
  { label: 'document parsed', at: written('page document parsed') },
  { label: 'initial scripts served', at: initialScriptsServed },
  { label: 'scripts evaluated', at: written('page velmora:scripts-evaluated') },
  { label: 'first render (React commit)', at: written('page velmora:first-render') },
  { label: 'bootstrap answered', at: written('page fetched /api/v1/client/bootstrap') },
  { label: 'profile requested', at: written('page fetch /api/v1/users/@me') },
  { label: 'profile answered', at: written('page fetched /api/v1/users/@me') },
  { label: 'load finished', at: written('load finished') },
  { label: 'signed-in screens requested', at: firstWritten(/^request \/assets\/slots-/) },
  { label: 'show requested', at: written(SHOW_REQUESTED) },
  { label: 'window shown', at: written('window shown') },
  { label: 'window mapped (X server)', at: (run) => run.startMs },
];

function printTimeline(names: readonly string[], results: readonly RunResult[][]): void {
  console.log('\nStart-up timeline, ms after exec (medians; n/a where a program has no such step):');
  const lines = [['', ...names]];
  for (const step of TIMELINE) {
    const medians = results.map((runs) => {
      const times = runs.flatMap((run) => step.at(run) ?? []);
      return times.length === 0 ? 'n/a' : median(times).toFixed(0);
    });
    if (medians.some((cell) => cell !== 'n/a')) lines.push([step.label, ...medians]);
  }
  printTableLines(lines);
}

/** Every step the last start of a case wrote, in the order they happened. */
function printSteps(name: string, run: RunResult): void {
  console.log(`\n${name}, every step of the last start, ms after exec:`);
  const steps = [...run.timeline].sort((a, b) => a[1] - b[1]);
  for (const [step, at] of steps) console.log(`${at.toFixed(0).padStart(7)}  ${step}`);
}

/** PSS by what the pages hold, per kind of process, for the last start of a case. */
function printBreakdown(name: string, run: RunResult): void {
  const kinds: ProcessKind[] = ['host', 'web', 'network'];
  const sum = (kind: ProcessKind, read: (breakdown: MemoryBreakdown) => number) =>
    run.processes
      .filter((member) => member.kind === kind)
      .reduce((total, member) => {
        const breakdown = run.breakdowns.get(member.pid);
        return total + (breakdown ? read(breakdown) : 0);
      }, 0);
  console.log(`\n${name}, PSS by content of the last start:`);
  const lines = [['', ...kinds]];
  for (const part of MEMORY_PARTS)
    lines.push([part, ...kinds.map((kind) => mib(sum(kind, (b) => b.parts.get(part) ?? 0)))]);
  lines.push([
    'total',
    ...kinds.map((kind) => mib(sum(kind, (b) => [...b.parts.values()].reduce((x, y) => x + y, 0)))),
  ]);
  printTableLines(lines);
  const fonts = new Map<string, number>();
  for (const member of run.processes.filter((process) => process.kind === 'web')) {
    for (const [font, kb] of run.breakdowns.get(member.pid)?.fonts ?? [])
      fonts.set(font, (fonts.get(font) ?? 0) + kb);
  }
  const listed = [...fonts].sort((a, b) => b[1] - a[1]).map(([font, kb]) => `${font} ${mib(kb)}`);
  console.log(`  fonts the web process maps: ${listed.length > 0 ? listed.join(', ') : 'none'}`);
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

/** Against the blank page drawn the same way (no accelerated compositing). */
const TARGETS = { start: 1.15, pss: 1.1, idleCpuPercent: 0.5 };

type RatioField = 'startMs' | 'pss' | 'uss' | 'idleCpu';

function medianOf(results: readonly RunResult[], field: RatioField): number {
  return median(results.map((result) => rowOf(result)[field] ?? Number.NaN));
}

/** Whether the case met every target; a start the page never asked to show fails it outright,
 * since its time is the host's fallback delay and says nothing about the page. */
function printRatios(
  name: string,
  results: readonly RunResult[],
  baseline: readonly RunResult[],
  defaultDrawing: readonly RunResult[],
): boolean {
  const fallbacks = results.filter((result) => result.shownByFallback).length;
  if (fallbacks > 0) {
    console.log(
      `${name}: FAILED, ${fallbacks} of ${results.length} starts were shown only by the host's ` +
        `${SHOW_FALLBACK_MS} ms fallback (the page never asked for its window); no ratio`,
    );
    return false;
  }
  const ratio = (field: RatioField, base: readonly RunResult[]) =>
    medianOf(results, field) / medianOf(base, field);
  const start = ratio('startMs', baseline);
  const pss = ratio('pss', baseline);
  const idle = medianOf(results, 'idleCpu');
  const verdict = (ok: boolean) => (ok ? 'within target' : 'OVER target');
  console.log(
    `${name}: start ${start.toFixed(2)}x (target <= ${TARGETS.start}x, ${verdict(start <= TARGETS.start)}), ` +
      `PSS ${pss.toFixed(2)}x (target <= ${TARGETS.pss}x, ${verdict(pss <= TARGETS.pss)}), ` +
      `idle CPU ${idle.toFixed(1)} % of a core (target <= ${TARGETS.idleCpuPercent} %, ${verdict(idle <= TARGETS.idleCpuPercent)}); ` +
      `USS ${ratio('uss', baseline).toFixed(2)}x (no target: pages no other process maps); ` +
      `against the blank page with default drawing: start ${ratio('startMs', defaultDrawing).toFixed(2)}x, ` +
      `PSS ${ratio('pss', defaultDrawing).toFixed(2)}x`,
  );
  return start <= TARGETS.start && pss <= TARGETS.pss && idle <= TARGETS.idleCpuPercent;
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
  const all = await measureAlternately(watcher, cases);
  for (const [index, result] of all.entries()) printTable(cases[index]!.name, result);
  const [defaultDrawing, baseline, ...results] = all;
  console.log(`\nMedians against the ${cases[1]!.name}, ${RUNS} alternate starts each:`);
  const met = results.map((result, index) =>
    printRatios(cases[index + 2]!.name, result, baseline!, defaultDrawing!),
  );
  if (met.includes(false)) process.exitCode = 1;
  printTimeline(
    cases.map((scenario) => scenario.name),
    all,
  );
  for (const [index, runs] of all.entries()) {
    if (process.env.VELMORA_BENCH_STEPS === '1') printSteps(cases[index]!.name, runs.at(-1)!);
    printBreakdown(cases[index]!.name, runs.at(-1)!);
  }
} finally {
  watcher.stop();
  await service.stop();
  rmSync(dirname(blankBinary), { recursive: true, force: true });
}
