// Gateway fan-out benchmark: 200 connected users in 20 servers; messages are sent over REST and the
// time from each send to each frame's arrival is measured. The service runs in its own process, as it
// does for the client, so the load generator does not share its event loop. Prints figures only.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { performance } from 'node:perf_hooks';
import { WebSocket } from 'ws';

const SERVERS = 20;
const USERS_PER_SERVER = 10;
const MESSAGES = Number(process.env.BENCH_MESSAGES ?? 2000);
const CONCURRENT_SENDS = 20;

interface BenchUser {
  token: string;
}

function freePort(): Promise<number> {
  return new Promise((done) => {
    const probe = createServer().listen(0, '127.0.0.1', () => {
      const { port } = probe.address() as { port: number };
      probe.close(() => done(port));
    });
  });
}

const dataDir = mkdtempSync(join(tmpdir(), 'velmora-bench-'));
const port = await freePort();
const baseUrl = `http://127.0.0.1:${port}`;
const repoRoot = resolve(import.meta.dirname, '../..');
const service = spawn(join(repoRoot, 'node_modules/.bin/tsx'), [join(repoRoot, 'devservice/src/main.ts')], {
  env: { ...process.env, VELMORA_SERVICE_PORT: String(port), VELMORA_SERVICE_DATA_DIR: dataDir },
  stdio: ['ignore', 'ignore', 'inherit'],
});
for (let attempt = 0; ; attempt += 1) {
  try {
    await fetch(`${baseUrl}/api/v1/client/bootstrap`);
    break;
  } catch (error) {
    if (attempt > 200) throw error;
    await new Promise((done) => setTimeout(done, 50));
  }
}

async function api<T>(path: string, method: string, token?: string, body?: unknown): Promise<T> {
  const response = await fetch(`${baseUrl}/api/v1${path}`, {
    method,
    headers: { 'content-type': 'application/json', ...(token ? { authorization: `Bearer ${token}` } : {}) },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  if (!response.ok) throw new Error(`${method} ${path}: ${response.status} ${await response.text()}`);
  return (response.status === 204 ? undefined : await response.json()) as T;
}

async function signUp(index: number): Promise<BenchUser> {
  const email = `bench${index}@example.test`;
  const registered = await api<{ dev_verification_code: string }>('/auth/register', 'POST', undefined, {
    username: `bench${index}`,
    email,
    password: 'bench password',
    accepted_terms: true,
  });
  const tokens = await api<{ access_token: string }>('/auth/email/verify', 'POST', undefined, {
    email,
    code: registered.dev_verification_code,
  });
  return { token: tokens.access_token };
}

const latencies: number[] = [];
const sentAt = new Map<string, number>();
let expectedDeliveries = 0;
let deliveries = 0;
let allDelivered: () => void = () => {};

function connect(user: BenchUser): Promise<WebSocket> {
  const socket = new WebSocket(`${baseUrl.replace('http', 'ws')}/ws?token=${user.token}`);
  socket.on('message', (data) => {
    const frame = JSON.parse(String(data)) as { op: string; d: { message?: { content: string } } };
    const start = frame.op === 'message.create' ? sentAt.get(frame.d.message?.content ?? '') : undefined;
    if (start === undefined) return;
    latencies.push(performance.now() - start);
    deliveries += 1;
    if (deliveries === expectedDeliveries) allDelivered();
  });
  return new Promise((resolve, reject) => {
    socket.once('open', () => resolve(socket));
    socket.once('error', reject);
  });
}

const users = await Promise.all(
  Array.from({ length: SERVERS * USERS_PER_SERVER }, (_unused, index) => signUp(index)),
);
const channels: { channelId: string; senders: BenchUser[] }[] = [];
for (let serverIndex = 0; serverIndex < SERVERS; serverIndex += 1) {
  const group = users.slice(serverIndex * USERS_PER_SERVER, (serverIndex + 1) * USERS_PER_SERVER);
  const owner = group[0]!;
  const server = await api<{ id: string }>('/servers', 'POST', owner.token, {
    name: `Сервер ${serverIndex}`,
  });
  const { code } = await api<{ code: string }>(`/servers/${server.id}/invites`, 'POST', owner.token, {});
  for (const member of group.slice(1)) await api(`/invites/${code}/join`, 'POST', member.token);
  const [general] = await api<{ id: string }[]>(`/servers/${server.id}/channels`, 'GET', owner.token);
  channels.push({ channelId: general!.id, senders: group });
}
const sockets = await Promise.all(users.map(connect));

expectedDeliveries = MESSAGES * USERS_PER_SERVER;
const delivered = new Promise<void>((resolve) => {
  allDelivered = resolve;
});
const started = performance.now();
let next = 0;
async function sender(): Promise<void> {
  while (next < MESSAGES) {
    const index = next;
    next += 1;
    const target = channels[index % channels.length]!;
    const author = target.senders[index % USERS_PER_SERVER]!;
    const content = `bench message ${index}`;
    sentAt.set(content, performance.now());
    await api(`/channels/${target.channelId}/messages`, 'POST', author.token, {
      content,
      client_nonce: `n${index}`,
    });
  }
}
await Promise.all(Array.from({ length: CONCURRENT_SENDS }, sender));
await delivered;
const elapsedSeconds = (performance.now() - started) / 1000;

latencies.sort((a, b) => a - b);
const percentile = (p: number) =>
  latencies[Math.min(latencies.length - 1, Math.floor((p / 100) * latencies.length))]!;
console.log(
  `clients: ${users.length} in ${SERVERS} servers; messages: ${MESSAGES}; frames delivered: ${deliveries}`,
);
console.log(`messages per second: ${(MESSAGES / elapsedSeconds).toFixed(0)}`);
console.log(`send → frame p50: ${percentile(50).toFixed(1)} ms, p99: ${percentile(99).toFixed(1)} ms`);

sockets.forEach((socket) => socket.close());
const exited = new Promise((done) => service.once('exit', done));
service.kill('SIGTERM');
await exited;
rmSync(dataDir, { recursive: true, force: true });
