// The service under test runs in its own process, as it does for the client, so the load generator
// never shares its event loop; the generator talks to it over plain keep-alive HTTP, which costs far
// less per request than fetch and so leaves the CPU to the service.
import { spawn, type ChildProcess } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { Agent, request } from 'node:http';
import { createServer } from 'node:net';
import { join, resolve } from 'node:path';

export const repoRoot = resolve(import.meta.dirname, '../..');

export function freePort(): Promise<number> {
  return new Promise((done) => {
    const probe = createServer().listen(0, '127.0.0.1', () => {
      const { port } = probe.address() as { port: number };
      probe.close(() => done(port));
    });
  });
}

export interface RunningService {
  port: number;
  /** Peak resident memory of the service process so far, in MiB (Linux: VmHWM). */
  peakRssMib(): number;
  /**
   * CPU seconds the service process has used (user and system). On a shared machine this, unlike
   * the wall-clock rates, does not depend on how much of a core the scheduler gave the service.
   */
  cpuSeconds(): number;
  /** CPU seconds of the thread that runs the event loop alone (the process's other threads left out). */
  loopCpuSeconds(): number;
  stop(): Promise<void>;
}

// Fields 14 and 15 of a /proc stat file (user and system time), in clock ticks of 1/100 s on Linux.
function cpuSecondsOf(statFile: string): number {
  const fields = readFileSync(statFile, 'utf8').split(') ')[1]!.split(' ');
  return (Number(fields[11]) + Number(fields[12])) / 100;
}

/** Starts the service on a data folder; extra node flags (e.g. --cpu-prof) come from BENCH_SERVICE_FLAGS. */
export async function startService(dataDir: string): Promise<RunningService> {
  const port = await freePort();
  const flags = (process.env.BENCH_SERVICE_FLAGS ?? '').split(' ').filter(Boolean);
  const child: ChildProcess = spawn(
    process.execPath,
    [...flags, '--import', 'tsx', join(repoRoot, 'devservice/src/main.ts')],
    {
      cwd: repoRoot,
      env: { ...process.env, VELMORA_SERVICE_PORT: String(port), VELMORA_SERVICE_DATA_DIR: dataDir },
      stdio: ['ignore', 'ignore', 'inherit'],
    },
  );
  for (let attempt = 0; ; attempt += 1) {
    try {
      await fetch(`http://127.0.0.1:${port}/api/v1/client/bootstrap`);
      break;
    } catch (error) {
      if (attempt > 400) throw error;
      await new Promise((done) => setTimeout(done, 50));
    }
  }
  return {
    port,
    peakRssMib() {
      const status = readFileSync(`/proc/${child.pid}/status`, 'utf8');
      const kib = Number(/VmHWM:\s+(\d+)/.exec(status)?.[1] ?? 0);
      return kib / 1024;
    },
    cpuSeconds: () => cpuSecondsOf(`/proc/${child.pid}/stat`),
    loopCpuSeconds: () => cpuSecondsOf(`/proc/${child.pid}/task/${child.pid}/stat`),
    stop() {
      if (child.exitCode !== null || child.signalCode !== null) return Promise.resolve();
      const exited = new Promise<void>((done) => child.once('exit', () => done()));
      child.kill('SIGTERM');
      return exited;
    },
  };
}

const agent = new Agent({ keepAlive: true, maxSockets: 64 });

export async function api<T>(
  port: number,
  path: string,
  method: string,
  token?: string,
  body?: unknown,
): Promise<T> {
  const payload = body === undefined ? undefined : JSON.stringify(body);
  return new Promise<T>((done, fail) => {
    const outgoing = request(
      {
        agent,
        host: '127.0.0.1',
        port,
        path: `/api/v1${path}`,
        method,
        headers: {
          'content-type': 'application/json',
          ...(payload === undefined ? {} : { 'content-length': Buffer.byteLength(payload) }),
          ...(token ? { authorization: `Bearer ${token}` } : {}),
        },
      },
      (response) => {
        const chunks: Buffer[] = [];
        response.on('data', (chunk: Buffer) => chunks.push(chunk));
        response.on('end', () => {
          const text = Buffer.concat(chunks).toString('utf8');
          const status = response.statusCode ?? 0;
          if (status < 200 || status > 299) fail(new Error(`${method} ${path}: ${status} ${text}`));
          else done((status === 204 ? undefined : JSON.parse(text)) as T);
        });
      },
    );
    outgoing.on('error', fail);
    outgoing.end(payload);
  });
}

/** Runs `task` over the items with at most `limit` in flight. */
export async function inBatches<T, R>(items: readonly T[], limit: number, task: (item: T) => Promise<R>) {
  const results: R[] = new Array(items.length);
  let next = 0;
  const worker = async () => {
    while (next < items.length) {
      const index = next;
      next += 1;
      results[index] = await task(items[index]!);
    }
  };
  await Promise.all(Array.from({ length: Math.min(limit, items.length) }, worker));
  return results;
}
