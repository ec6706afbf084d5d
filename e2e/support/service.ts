import { type ChildProcess, spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';

export const repoRoot = resolve(import.meta.dirname, '../..');
export const SERVICE_PORT = Number(process.env.VELMORA_SERVICE_PORT || 8787);
export const SERVICE_URL = `http://127.0.0.1:${SERVICE_PORT}`;
/**
 * The media server address the service hands out. Nothing listens there unless a test starts a
 * stand-in; the offset keeps each checkout's suite, on its own service port, apart from the others.
 */
export const MEDIA_PORT = SERVICE_PORT + 10_000;

export interface RunningService {
  url: string;
  /** The service's fresh data folder; files put into its "updates" are served under /updates/. */
  dataDir: string;
  stop(): Promise<void>;
}

async function waitUntilAnswering(url: string, child: ChildProcess, timeoutMs: number): Promise<void> {
  const deadline = Date.now() + timeoutMs;
  while (Date.now() < deadline) {
    if (child.exitCode !== null) throw new Error(`The local service exited with ${child.exitCode}`);
    try {
      const response = await fetch(`${url}/api/v1/client/bootstrap`);
      if (response.ok) return;
    } catch {
      // not listening yet
    }
    await new Promise((done) => setTimeout(done, 100));
  }
  throw new Error(`The local service did not answer at ${url} within ${timeoutMs} ms`);
}

/** Starts the local service on its default port with a fresh data folder. */
export async function startService(): Promise<RunningService> {
  try {
    await fetch(`${SERVICE_URL}/api/v1/client/bootstrap`);
    throw new Error(`Port ${SERVICE_PORT} is already in use: stop the running local service first`);
  } catch (error) {
    if (error instanceof Error && error.message.startsWith('Port')) throw error;
  }
  const dataDir = mkdtempSync(join(tmpdir(), 'velmora-e2e-data-'));
  const child = spawn(join(repoRoot, 'node_modules/.bin/tsx'), [join(repoRoot, 'devservice/src/main.ts')], {
    env: {
      ...process.env,
      VELMORA_SERVICE_PORT: String(SERVICE_PORT),
      VELMORA_SERVICE_DATA_DIR: dataDir,
      VELMORA_LIVEKIT_URL: `ws://127.0.0.1:${MEDIA_PORT}`,
      VELMORA_WEB_ROOT: process.env.VELMORA_WEB_ROOT ?? join(repoRoot, 'build/web'),
    },
    stdio: ['ignore', 'inherit', 'inherit'],
  });
  // Compiling the service on the fly takes well over 20 s on a machine busy with other builds.
  await waitUntilAnswering(SERVICE_URL, child, 90_000);
  return {
    url: SERVICE_URL,
    dataDir,
    async stop() {
      if (child.exitCode === null) {
        const exited = new Promise((done) => child.once('exit', done));
        child.kill('SIGTERM');
        await exited;
      }
      rmSync(dataDir, { recursive: true, force: true });
    },
  };
}
