import { execFile } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { promisify } from 'node:util';
import { repoRoot } from './service.js';
import { WebKitDriver, type WebDriverSession } from './webdriver.js';

const run = promisify(execFile);

export const HOST_BINARY = process.env.VELMORA_HOST_BINARY ?? join(repoRoot, 'build/host/velmora');
export const MAIN_WINDOW_TITLE = 'Velmora · бета';

export interface HostUnderTest {
  page: WebDriverSession;
  /** Per-run XDG folders, so every run starts with empty storage. */
  homeDir: string;
  stop(): Promise<void>;
}

export interface HostOptions {
  /** Extra environment for the host, such as VELMORA_TEST_PAGE_SCRIPT. */
  env?: Record<string, string>;
  /** Runs before the host starts, to put files into its fresh home folders. */
  prepareHome?: (homeDir: string) => void;
  /** Another copy of the program to run instead of the build's, such as one with files beside it. */
  binary?: string;
}

/** Starts the real host under WebDriver automation with its own empty data folders. */
export async function startHost(args: string[] = [], options: HostOptions = {}): Promise<HostUnderTest> {
  const homeDir = mkdtempSync(join(tmpdir(), 'velmora-host-'));
  options.prepareHome?.(homeDir);
  const driver = await WebKitDriver.start({
    ...process.env,
    ...options.env,
    VELMORA_AUTOMATION: '1',
    // The web process outlives the host briefly; a shader cache it still writes would keep the
    // home folder from being removed.
    MESA_SHADER_CACHE_DISABLE: 'true',
    XDG_DATA_HOME: join(homeDir, 'data'),
    XDG_CACHE_HOME: join(homeDir, 'cache'),
    XDG_CONFIG_HOME: join(homeDir, 'config'),
  });
  try {
    const page = await driver.newSession(options.binary ?? HOST_BINARY, args);
    return {
      page,
      homeDir,
      async stop() {
        await page.delete();
        await driver.stop();
        // Closing its window only hides it, so the host may outlive the session; the next host
        // would only hand over to it while it still holds the instance name.
        await endInstance();
        removeLeftovers(homeDir);
      },
    };
  } catch (error) {
    await driver.stop();
    throw error;
  }
}

/**
 * WebKit's helper processes can still be writing their caches for a moment after the host ends; a
 * temporary folder that outlives the test is harmless, so failing to remove it fails no test.
 */
export function removeLeftovers(dir: string): void {
  try {
    rmSync(dir, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
  } catch (error) {
    console.warn(`[host] left ${dir} behind: ${String(error)}`);
  }
}

/** The per-user instance name on the session bus (the default bundle identifier). */
export const INSTANCE_BUS_NAME = 'ru.velmora.desktop';

async function busCall(method: string): Promise<string | null> {
  try {
    const { stdout } = await run('gdbus', [
      'call',
      '--session',
      '--dest',
      'org.freedesktop.DBus',
      '--object-path',
      '/org/freedesktop/DBus',
      '--method',
      `org.freedesktop.DBus.${method}`,
      INSTANCE_BUS_NAME,
    ]);
    return stdout;
  } catch {
    return null;
  }
}

/** The process id of the running instance, or null when none holds the instance name. */
export async function instanceProcessId(): Promise<number | null> {
  const answer = await busCall('GetConnectionUnixProcessID');
  const match = answer ? /\(uint32 (\d+),\)/.exec(answer) : null;
  return match ? Number(match[1]) : null;
}

/** Ends the running instance, if any, and waits until its name is free. */
export async function endInstance(timeoutMs = 10_000): Promise<void> {
  const pid = await instanceProcessId();
  if (pid === null) return;
  process.kill(pid, 'SIGTERM');
  const deadline = Date.now() + timeoutMs;
  while (Date.now() < deadline) {
    if ((await instanceProcessId()) === null) return;
    await new Promise((done) => setTimeout(done, 100));
  }
  throw new Error(`The host (pid ${pid}) still holds ${INSTANCE_BUS_NAME} after ${timeoutMs} ms`);
}

export interface WindowGeometry {
  width: number;
  height: number;
}

/** Finds the shown window with `title` through the X server, as a person would see it. */
export async function visibleWindowGeometry(title: string): Promise<WindowGeometry | null> {
  try {
    const { stdout: ids } = await run('xdotool', ['search', '--onlyvisible', '--name', title]);
    const id = ids.trim().split('\n')[0];
    if (!id) return null;
    const { stdout } = await run('xdotool', ['getwindowgeometry', id]);
    const match = /Geometry: (\d+)x(\d+)/.exec(stdout);
    return match ? { width: Number(match[1]), height: Number(match[2]) } : null;
  } catch {
    return null;
  }
}

export async function waitForWindow(title: string, timeoutMs = 15_000): Promise<WindowGeometry> {
  const deadline = Date.now() + timeoutMs;
  while (Date.now() < deadline) {
    const geometry = await visibleWindowGeometry(title);
    if (geometry) return geometry;
    await new Promise((done) => setTimeout(done, 200));
  }
  throw new Error(`No visible window titled "${title}" within ${timeoutMs} ms`);
}
