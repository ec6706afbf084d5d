import { type ChildProcess, execFile, execFileSync, spawn } from 'node:child_process';
import { mkdtempSync, readFileSync } from 'node:fs';
import { createServer } from 'node:http';
import type { AddressInfo } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { promisify } from 'node:util';
import { HOST_BINARY, INSTANCE_BUS_NAME, instanceProcessId, removeLeftovers } from '../support/host.js';
import type { WebDriverSession } from '../support/webdriver.js';

// Helpers shared by the desktop tests: calls into the host from its page, the X server's view of
// windows, later starts of the program and the fake notification service.

const run = promisify(execFile);
// Debian's interpreter: it has the GObject and Xlib bindings the fakes use.
const SYSTEM_PYTHON = '/usr/bin/python3';
const fakesDir = join(import.meta.dirname, 'fakes');

export type InvokeOutcome = { value: unknown } | { error: unknown };

/** Calls `command` through the page's bridge marker; `invokeName` picks the marker's function. */
export function invokeFromPage(
  page: WebDriverSession,
  command: string,
  args: unknown = {},
  invokeName = 'window.__velmoraHost.invoke',
): Promise<InvokeOutcome> {
  return page.executeAsync<InvokeOutcome>(
    `const done = arguments[arguments.length - 1];
     Promise.resolve(${invokeName}(arguments[0], arguments[1])).then(
       (value) => done({ value }),
       (error) => done({ error }),
     );`,
    [command, args],
  );
}

export interface RecordedEvent {
  event: string;
  payload: unknown;
  visibility: string;
}

/** Starts recording `events` in the page, with the page's visibility when each arrived. */
export async function recordEvents(page: WebDriverSession, events: string[]): Promise<void> {
  await page.executeAsync(
    `const done = arguments[arguments.length - 1];
     window.__recorded = [];
     Promise.all(arguments[0].map((name) => window.__velmoraHost.listen(name, (delivered) => {
       window.__recorded.push({ event: name, payload: delivered.payload, visibility: document.visibilityState });
     }))).then(() => done(null));`,
    [events],
  );
}

export function recordedEvents(page: WebDriverSession): Promise<RecordedEvent[]> {
  return page.execute<RecordedEvent[]>('return window.__recorded ?? []');
}

export async function windowIds(title: string, onlyVisible: boolean): Promise<string[]> {
  const flags = onlyVisible ? ['--onlyvisible'] : [];
  try {
    const { stdout } = await run('xdotool', ['search', ...flags, '--name', title]);
    return stdout.trim().split('\n').filter(Boolean);
  } catch {
    return [];
  }
}

export async function isWindowVisible(title: string): Promise<boolean> {
  return (await windowIds(title, true)).length > 0;
}

export async function waitUntil(
  check: () => Promise<boolean>,
  timeoutMs: number,
  what: string,
): Promise<void> {
  const deadline = Date.now() + timeoutMs;
  while (Date.now() < deadline) {
    if (await check()) return;
    await new Promise((done) => setTimeout(done, 100));
  }
  throw new Error(`Timed out after ${timeoutMs} ms waiting for ${what}`);
}

/** Sends the window manager's close request to the shown window titled `title`. */
export async function closeWindowLikeUser(title: string): Promise<void> {
  const [id] = await windowIds(title, true);
  if (!id) throw new Error(`No visible window titled "${title}"`);
  await run(SYSTEM_PYTHON, [join(fakesDir, 'close_window.py'), id]);
}

/** Starts the program a second time, as the desktop would for a link; answers its exit status. */
export function startAgain(args: string[]): Promise<number | null> {
  return new Promise((done, fail) => {
    const child = spawn(HOST_BINARY, args, { stdio: 'ignore' });
    const timer = setTimeout(() => {
      child.kill('SIGKILL');
      fail(new Error('The second start did not exit within 10 s'));
    }, 10_000);
    child.once('error', fail);
    child.once('exit', (code) => {
      clearTimeout(timer);
      done(code);
    });
  });
}

export interface StartedProgram {
  child: ChildProcess;
  exited: Promise<number | null>;
  stderr: () => string;
  /** Kills the program if it still runs and removes its data folders. */
  end(): void;
}

/**
 * Starts `binary` (or a wrapper that runs the program, with `args`) outside WebDriver, with empty
 * data folders of its own and its error output kept.
 */
export function startProgram(
  binary: string,
  env: Record<string, string> = {},
  args: string[] = [],
): StartedProgram {
  const homeDir = mkdtempSync(join(tmpdir(), 'velmora-program-'));
  const child = spawn(binary, args, {
    stdio: ['ignore', 'ignore', 'pipe'],
    env: {
      ...process.env,
      MESA_SHADER_CACHE_DISABLE: 'true',
      XDG_DATA_HOME: join(homeDir, 'data'),
      XDG_CACHE_HOME: join(homeDir, 'cache'),
      ...env,
    },
  });
  let stderr = '';
  child.stderr?.on('data', (chunk: Buffer) => (stderr += chunk.toString()));
  const exited = new Promise<number | null>((done) => child.once('exit', (code) => done(code)));
  return {
    child,
    exited,
    stderr: () => stderr,
    end() {
      child.kill('SIGKILL');
      removeLeftovers(homeDir);
    },
  };
}

export interface PageReports<T> {
  /** Where a page posts its reports, for `reportScript`. */
  address: string;
  /** The reports received so far, in order. */
  received: T[];
  close(): void;
}

/**
 * A little server that records what the program's pages post to it: pages the driver cannot reach
 * (a program started outside WebDriver, or one that restarted) can still tell the test what they show.
 */
export async function startPageReports<T>(): Promise<PageReports<T>> {
  const received: T[] = [];
  const server = createServer((request, response) => {
    let body = '';
    request.on('data', (chunk: Buffer) => (body += chunk.toString()));
    request.on('end', () => {
      try {
        received.push(JSON.parse(body) as T);
      } catch {
        // Not a report: nothing to record.
      }
      response.end();
    });
  });
  await new Promise<void>((done) => server.listen(0, '127.0.0.1', done));
  return {
    address: `http://127.0.0.1:${(server.address() as AddressInfo).port}/`,
    received,
    close() {
      server.closeAllConnections();
      server.close();
    },
  };
}

/**
 * Page script text that defines `send(report)`, posting to `address`; "no-cors" lets a page post
 * anywhere without reading the answer, which is all a report needs.
 */
export const reportSender = (address: string): string =>
  `const send = (report) => fetch('${address}', { method: 'POST', mode: 'no-cors', body: JSON.stringify(report) });`;

export interface TrayMenu {
  id: string;
  /** What tray hosts show when the pointer rests on the icon. */
  title: string;
  icon_name: string;
  icon_theme_path: string;
  items: { id: number; type: string; label: string; enabled: boolean }[];
}

/** Reads the tray menu the program exports for the desktop's tray host. */
export async function trayMenu(): Promise<TrayMenu> {
  const { stdout } = await run(SYSTEM_PYTHON, [join(fakesDir, 'tray_menu.py'), INSTANCE_BUS_NAME, 'layout']);
  return JSON.parse(stdout) as TrayMenu;
}

/** Whether a tray menu is exported at all: while a program starts, reading it fails. */
export const trayIsUp = (): Promise<boolean> =>
  trayMenu().then(
    () => true,
    () => false,
  );

/** Chooses the tray menu item labelled `label`, as the tray host does on a click. */
export async function clickTrayItem(label: string): Promise<void> {
  await run(SYSTEM_PYTHON, [join(fakesDir, 'tray_menu.py'), INSTANCE_BUS_NAME, 'click', label]);
}

/** A fake of a desktop service, run with Debian's interpreter from the fakes folder. */
interface RunningFake {
  /** What it has printed since its "ready" line. */
  output(): string;
  stop(): Promise<void>;
}

/** Starts the fake `script` and waits until it prints "ready": only then does it serve. */
async function startFake(script: string, args: string[], what: string): Promise<RunningFake> {
  const child = spawn(SYSTEM_PYTHON, [join(fakesDir, script), ...args], {
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  let output = '';
  await new Promise<void>((done, fail) => {
    const timer = setTimeout(() => fail(new Error(`${what} did not start`)), 10_000);
    child.stdout?.on('data', (chunk: Buffer) => {
      output += chunk.toString();
      if (output.startsWith('ready\n')) {
        clearTimeout(timer);
        done();
      }
    });
    child.once('exit', () => fail(new Error(`${what} ended early`)));
  });
  return {
    output: () => output.slice('ready\n'.length),
    async stop() {
      if (child.exitCode !== null) return;
      const exited = new Promise((done) => child.once('exit', done));
      child.kill('SIGTERM');
      await exited;
    },
  };
}

export interface FakeNotificationService {
  stop(): Promise<void>;
}

/** Registers the fake notification service on the test bus; calls are appended to `recordFile`. */
export function startFakeNotificationService(recordFile: string): Promise<FakeNotificationService> {
  return startFake('notification_service.py', [recordFile], 'The fake notification service');
}

export interface WindowStateRequest {
  window: number;
  action: 'add' | 'remove' | 'toggle';
  states: string[];
}

export interface WindowStateListener {
  /** The requests so far, in the order they were sent. */
  requests(): WindowStateRequest[];
  stop(): Promise<void>;
}

/** Records the window-state requests (full screen and the like) sent to the absent window manager. */
export async function listenForWindowStateRequests(): Promise<WindowStateListener> {
  const fake = await startFake('window_state_requests.py', [], 'The window-state listener');
  return {
    requests: () =>
      fake
        .output()
        .split('\n')
        .slice(0, -1)
        .map((line) => JSON.parse(line) as WindowStateRequest),
    stop: fake.stop,
  };
}

export interface WindowHints {
  /** The smallest and largest sizes the window lets itself be resized to, when it says. */
  minimum: { width: number; height: number } | null;
  maximum: { width: number; height: number } | null;
  position: { x: number; y: number } | null;
  /** Window-manager states the window asks for, such as "_NET_WM_STATE_ABOVE". */
  states: string[];
}

/** What the shown window `title` tells the X server about itself. */
export async function windowHints(title: string): Promise<WindowHints> {
  const [id] = await windowIds(title, true);
  if (!id) throw new Error(`No visible window titled "${title}"`);
  const { stdout: properties } = await run('xprop', ['-id', id, 'WM_NORMAL_HINTS', '_NET_WM_STATE']);
  const { stdout: geometry } = await run('xdotool', ['getwindowgeometry', id]);
  const size = (which: string) => {
    const match = new RegExp(`${which} size: (\\d+) by (\\d+)`).exec(properties);
    return match ? { width: Number(match[1]), height: Number(match[2]) } : null;
  };
  const position = /Position: (-?\d+),(-?\d+)/.exec(geometry);
  const states = /_NET_WM_STATE\(ATOM\) = (.*)/.exec(properties)?.[1]?.split(', ') ?? [];
  return {
    minimum: size('minimum'),
    maximum: size('maximum'),
    position: position ? { x: Number(position[1]), y: Number(position[2]) } : null,
    states,
  };
}

const CLOCK_TICKS_PER_SECOND = Number(execFileSync('getconf', ['CLK_TCK']).toString());

/** How long ago the running instance's process started, by the kernel's clock. */
export async function instanceAgeMs(): Promise<number> {
  const pid = await instanceProcessId();
  if (pid === null) throw new Error('No instance is running');
  const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
  // The fields after the name, which ends at the last ")", begin with field 3; the start time is 22.
  const startTicks = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[22 - 3]);
  const uptimeSeconds = Number(readFileSync('/proc/uptime', 'utf8').split(' ')[0]);
  return uptimeSeconds * 1000 - (startTicks * 1000) / CLOCK_TICKS_PER_SECOND;
}

/** Waits until the running instance is `ageMs` old. */
export async function waitForInstanceAge(ageMs: number): Promise<void> {
  const age = await instanceAgeMs();
  await new Promise((done) => setTimeout(done, Math.max(0, ageMs - age)));
}
