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
}

/** Starts the real host under WebDriver automation with its own empty data folders. */
export async function startHost(args: string[] = [], options: HostOptions = {}): Promise<HostUnderTest> {
  const homeDir = mkdtempSync(join(tmpdir(), 'velmora-host-'));
  options.prepareHome?.(homeDir);
  const driver = await WebKitDriver.start({
    ...process.env,
    ...options.env,
    VELMORA_AUTOMATION: '1',
    XDG_DATA_HOME: join(homeDir, 'data'),
    XDG_CACHE_HOME: join(homeDir, 'cache'),
    XDG_CONFIG_HOME: join(homeDir, 'config'),
  });
  try {
    const page = await driver.newSession(HOST_BINARY, args);
    return {
      page,
      homeDir,
      async stop() {
        await page.delete();
        await driver.stop();
        // The host may still be writing its caches while it exits.
        rmSync(homeDir, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
      },
    };
  } catch (error) {
    await driver.stop();
    throw error;
  }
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
