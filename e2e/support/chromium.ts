import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { type BrowserContext, chromium } from 'playwright-core';
import { afterAll, beforeAll } from 'vitest';

export interface ChromiumSession {
  context: BrowserContext;
  close(): Promise<void>;
}

// Debian's chromium; the network flags keep it from calling out to hosts this machine cannot reach.
export async function launchChromium(extraArgs: string[] = []): Promise<ChromiumSession> {
  const userDataDir = mkdtempSync(join(tmpdir(), 'velmora-chromium-'));
  const context = await chromium.launchPersistentContext(userDataDir, {
    executablePath: '/usr/bin/chromium',
    headless: true,
    locale: 'ru-RU',
    args: [
      '--no-sandbox',
      '--disable-gpu',
      '--disable-quic',
      '--no-first-run',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
      ...extraArgs,
    ],
  });
  return {
    context,
    async close() {
      await context.close();
      rmSync(userDataDir, { recursive: true, force: true });
    },
  };
}

/** One browser a name, shared by a file's tests: launched side by side before them, closed after. */
export function browsersPerFile<Name extends string>(...names: Name[]): Record<Name, ChromiumSession> {
  return launchedPerFile(names, []);
}

/** The one browser of a file whose tests need no second one, launched before them, closed after. */
export function browserPerFile(extraArgs: string[] = []): ChromiumSession {
  const browsers = launchedPerFile(['only'], extraArgs);
  const launched = (): ChromiumSession => {
    if (!browsers.only) throw new Error("The file's browser is used before its tests start");
    return browsers.only;
  };
  return {
    get context() {
      return launched().context;
    },
    close: () => launched().close(),
  };
}

function launchedPerFile<Name extends string>(
  names: readonly Name[],
  extraArgs: string[],
): Record<Name, ChromiumSession> {
  const browsers = {} as Record<Name, ChromiumSession>;
  beforeAll(async () => {
    const launched = await Promise.all(names.map(() => launchChromium(extraArgs)));
    names.forEach((name, index) => (browsers[name] = launched[index]!));
  });
  afterAll(async () => {
    await Promise.all(names.map((name) => browsers[name]?.close()));
  });
  return browsers;
}
