// Gateway fan-out benchmark. Connected users in servers of equal size send messages over REST; the
// time from each send to each frame's arrival at every other reader is measured. Each scenario runs
// on a fresh service and data folder; history, when asked for, is written straight into the database
// through the service's own store before the measured start. Prints figures only.
//
//   node_modules/.bin/tsx devservice/bench/gateway.ts      (BENCH_MESSAGES scales every scenario)
import { randomUUID } from 'node:crypto';
import { mkdtempSync, rmSync } from 'node:fs';
import { cpus, loadavg, tmpdir } from 'node:os';
import { join } from 'node:path';
import { performance } from 'node:perf_hooks';
import { WebSocket } from 'ws';
import { openDatabase } from '../src/db/database.js';
import { rebuildUnreadMentions } from '../src/messages/unreadMentions.js';
import { api, inBatches, startService, type RunningService } from './service.js';

interface Scenario {
  name: string;
  servers: number;
  usersPerServer: number;
  historyPerChannel: number;
  messages: number;
}

const scale = Number(process.env.BENCH_MESSAGES ?? 2000) / 2000;
const SCENARIOS: Scenario[] = [
  {
    name: '200 clients, empty channels',
    servers: 20,
    usersPerServer: 10,
    historyPerChannel: 0,
    messages: 2000,
  },
  {
    name: '200 clients, 100,000 messages per channel',
    servers: 20,
    usersPerServer: 10,
    historyPerChannel: 100_000,
    messages: 2000,
  },
  {
    name: '1,000 clients, empty channels',
    servers: 20,
    usersPerServer: 50,
    historyPerChannel: 0,
    messages: 1000,
  },
];
const CONCURRENT_SENDS = 20;
const WARM_UP_MESSAGES = 2000;
const WARM_UP_LABEL = 'warm-up';
const MENTION_SAMPLES_PER_SERVER = 10;

interface BenchUser {
  id: string;
  token: string;
}

interface BenchServer {
  channelId: string;
  members: BenchUser[];
  /** A member who never writes and has no connection, as most members of a big server: their
   * mention count is what a client asks for after every message it receives. */
  lurker: BenchUser;
}

let signUps = 0;
async function signUp(port: number): Promise<BenchUser> {
  signUps += 1;
  const email = `bench${signUps}@example.test`;
  const registered = await api<{ dev_verification_code: string }>(port, '/auth/register', 'POST', undefined, {
    username: `bench${signUps}`,
    email,
    password: 'bench password',
    accepted_terms: true,
  });
  const { access_token: token } = await api<{ access_token: string }>(
    port,
    '/auth/email/verify',
    'POST',
    undefined,
    {
      email,
      code: registered.dev_verification_code,
    },
  );
  const me = await api<{ id: string }>(port, '/users/@me', 'GET', token);
  return { id: me.id, token };
}

async function createServers(port: number, scenario: Scenario): Promise<BenchServer[]> {
  const perServer = scenario.usersPerServer + 1;
  const users = await inBatches(Array.from({ length: scenario.servers * perServer }), 16, () => signUp(port));
  const servers: BenchServer[] = [];
  for (let index = 0; index < scenario.servers; index += 1) {
    const group = users.slice(index * perServer, (index + 1) * perServer);
    const owner = group[0]!;
    const server = await api<{ id: string }>(port, '/servers', 'POST', owner.token, {
      name: `Сервер ${index}`,
    });
    const { code } = await api<{ code: string }>(
      port,
      `/servers/${server.id}/invites`,
      'POST',
      owner.token,
      {},
    );
    for (const member of group.slice(1)) await api(port, `/invites/${code}/join`, 'POST', member.token);
    const [general] = await api<{ id: string }[]>(port, `/servers/${server.id}/channels`, 'GET', owner.token);
    servers.push({ channelId: general!.id, members: group.slice(0, -1), lurker: group.at(-1)! });
  }
  return servers;
}

/**
 * Plain chat with a mention of the lurker every 100 messages and "@everyone" every 1,000, written as
 * rows in one transaction (through the service's own code it takes many times longer); the kept
 * mention counts are then filled the way an older database is brought up to date.
 */
function seedHistory(dataDir: string, servers: readonly BenchServer[], perChannel: number): void {
  const db = openDatabase(dataDir);
  const insert = db.prepare(
    'INSERT INTO messages (id, channel_id, author_id, content, created_at) VALUES (?, ?, ?, ?, ?)',
  );
  const createdAt = new Date().toISOString();
  db.transaction(() => {
    for (const server of servers) {
      for (let index = 0; index < perChannel; index += 1) {
        const content =
          index % 1000 === 500
            ? `@everyone объявление ${index}`
            : index % 100 === 0
              ? `<@${server.lurker.id}> посмотри ${index}`
              : `сообщение из истории ${index}`;
        const author = server.members[index % server.members.length]!;
        insert.run(randomUUID(), server.channelId, author.id, content, createdAt);
      }
    }
  })();
  rebuildUnreadMentions(db);
  db.close();
}

function percentile(sorted: readonly number[], p: number): number {
  return sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))] ?? NaN;
}

async function mentionCountLatencies(port: number, servers: readonly BenchServer[]): Promise<number[]> {
  const samples: number[] = [];
  for (let round = 0; round < MENTION_SAMPLES_PER_SERVER; round += 1) {
    for (const server of servers) {
      const started = performance.now();
      await api(port, '/users/@me/mentions', 'GET', server.lurker.token);
      samples.push(performance.now() - started);
    }
  }
  return samples.sort((a, b) => a - b);
}

interface FanOut {
  /** Messages per second of the first round, while the service's code is still being compiled. */
  warmUpPerSecond: number;
  acceptedPerSecond: number;
  /** Service CPU time per message, from the first send until every frame arrived. */
  cpuMsPerMessage: number;
  /** The part of it spent on the event loop's thread. */
  loopCpuMsPerMessage: number;
  /** The load generator's own CPU per message (its sends and the frames it reads), on the same cores. */
  generatorCpuMsPerMessage: number;
  latencies: number[];
  deliveries: number;
}

/** Sends `count` messages round the servers, `CONCURRENT_SENDS` in flight, each author in turn. */
async function sendRound(
  port: number,
  servers: readonly BenchServer[],
  count: number,
  label: string,
  sentAt: Map<string, number>,
): Promise<void> {
  await inBatches(
    Array.from({ length: count }, (_unused, index) => index),
    CONCURRENT_SENDS,
    async (index) => {
      const server = servers[index % servers.length]!;
      const author = server.members[Math.floor(index / servers.length) % server.members.length]!;
      const content = `${label} ${index}`;
      sentAt.set(content, performance.now());
      await api(port, `/channels/${server.channelId}/messages`, 'POST', author.token, {
        content,
        client_nonce: `${label}-${index}`,
      });
    },
  );
}

/** Resolves once `count` frames have arrived, or after a minute (a dropped connection ends the wait, not the run). */
function framesArrived(count: number): { arrived: () => void; all: Promise<void> } {
  let seen = 0;
  let allArrived: () => void = () => {};
  let giveUp: NodeJS.Timeout | undefined;
  const all = new Promise<void>((done) => {
    allArrived = done;
    giveUp = setTimeout(done, 60_000);
  }).finally(() => clearTimeout(giveUp));
  return {
    arrived: () => {
      seen += 1;
      if (seen === count) allArrived();
    },
    all,
  };
}

// The message text sits in the frame as a JSON string; the generator reads just that instead of
// parsing every frame, so its share of the machine's cores stays small.
const CONTENT_KEY = Buffer.from('"content":"');

function messageContentOf(frame: Buffer): string | undefined {
  const at = frame.indexOf(CONTENT_KEY);
  if (at < 0) return undefined;
  const from = at + CONTENT_KEY.length;
  return frame.toString('utf8', from, frame.indexOf('"', from));
}

async function sendAndMeasure(
  service: RunningService,
  scenario: Scenario,
  servers: BenchServer[],
): Promise<FanOut> {
  const { port } = service;
  const messages = Math.max(1, Math.round(scenario.messages * scale));
  const warmUpMessages = Math.max(1, Math.round(WARM_UP_MESSAGES * scale));
  const sentAt = new Map<string, number>();
  const latencies: number[] = [];
  const expected = messages * scenario.usersPerServer;
  const warmUp = framesArrived(warmUpMessages * scenario.usersPerServer);
  const measured = framesArrived(expected);
  const connect = (user: BenchUser) => {
    const socket = new WebSocket(`ws://127.0.0.1:${port}/ws?token=${user.token}`, {
      perMessageDeflate: false,
    });
    socket.on('message', (data: Buffer) => {
      const arrived = performance.now();
      const content = messageContentOf(data);
      if (content === undefined) return;
      const start = sentAt.get(content);
      if (start === undefined) return;
      if (content.startsWith(WARM_UP_LABEL)) {
        warmUp.arrived();
        return;
      }
      latencies.push(arrived - start);
      measured.arrived();
    });
    return new Promise<WebSocket>((done, fail) => {
      socket.once('open', () => done(socket));
      socket.once('error', fail);
    });
  };
  const sockets = await inBatches(
    servers.flatMap((server) => server.members),
    50,
    connect,
  );
  // The service's code is compiled while it runs: a first round, not measured, lets that settle, and
  // its frames and the connections' presence frames are all in before the clock starts.
  const warmUpStarted = performance.now();
  await sendRound(port, servers, warmUpMessages, WARM_UP_LABEL, sentAt);
  const warmUpPerSecond = warmUpMessages / ((performance.now() - warmUpStarted) / 1000);
  await warmUp.all;
  await new Promise((done) => setTimeout(done, 1000));

  const cpuBefore = service.cpuSeconds();
  const loopCpuBefore = service.loopCpuSeconds();
  const generatorCpuBefore = process.cpuUsage();
  const started = performance.now();
  await sendRound(port, servers, messages, 'bench message', sentAt);
  const acceptedPerSecond = messages / ((performance.now() - started) / 1000);
  await measured.all;
  const cpuMsPerMessage = ((service.cpuSeconds() - cpuBefore) * 1000) / messages;
  const loopCpuMsPerMessage = ((service.loopCpuSeconds() - loopCpuBefore) * 1000) / messages;
  const generatorCpu = process.cpuUsage(generatorCpuBefore);
  const generatorCpuMsPerMessage = (generatorCpu.user + generatorCpu.system) / 1000 / messages;
  sockets.forEach((socket) => socket.close());
  return {
    warmUpPerSecond,
    acceptedPerSecond,
    cpuMsPerMessage,
    loopCpuMsPerMessage,
    generatorCpuMsPerMessage,
    latencies: latencies.sort((a, b) => a - b),
    deliveries: expected,
  };
}

const load = () =>
  loadavg()
    .map((value) => value.toFixed(2))
    .join(' ');

async function runScenario(scenario: Scenario): Promise<void> {
  const dataDir = mkdtempSync(join(tmpdir(), 'velmora-bench-'));
  let service: RunningService | undefined;
  try {
    service = await startService(dataDir);
    const servers = await createServers(service.port, scenario);
    if (scenario.historyPerChannel > 0) {
      await service.stop();
      const seeding = performance.now();
      seedHistory(dataDir, servers, scenario.historyPerChannel);
      const seconds = ((performance.now() - seeding) / 1000).toFixed(0);
      console.log(
        `  history written: ${scenario.historyPerChannel} messages in each of ${servers.length} channels (${seconds} s)`,
      );
      service = await startService(dataDir);
    }
    const loadBefore = load();
    const mentions = await mentionCountLatencies(service.port, servers);
    const fanOut = await sendAndMeasure(service, scenario, servers);
    const { latencies } = fanOut;
    console.log(
      [
        `${scenario.name}: ${scenario.servers * scenario.usersPerServer} clients in ${scenario.servers} servers`,
        `  accepted messages per second: ${fanOut.acceptedPerSecond.toFixed(0)} (first round, not measured: ${fanOut.warmUpPerSecond.toFixed(0)})`,
        `  service CPU per message (send and its fan-out): ${fanOut.cpuMsPerMessage.toFixed(2)} ms, so at most ${(1000 / fanOut.cpuMsPerMessage).toFixed(0)} messages/s on one whole core`,
        `  of which on the event loop's thread: ${fanOut.loopCpuMsPerMessage.toFixed(2)} ms`,
        `  load generator CPU per message (same machine): ${fanOut.generatorCpuMsPerMessage.toFixed(2)} ms`,
        `  send → frame over ${latencies.length} of ${fanOut.deliveries} frames: p50 ${percentile(latencies, 50).toFixed(1)} ms, p95 ${percentile(latencies, 95).toFixed(1)} ms, p99 ${percentile(latencies, 99).toFixed(1)} ms`,
        `  mention counts of a member who never wrote: p50 ${percentile(mentions, 50).toFixed(1)} ms, p99 ${percentile(mentions, 99).toFixed(1)} ms`,
        `  service peak RSS: ${service.peakRssMib().toFixed(0)} MiB`,
        `  load average (1, 5, 15 min) before: ${loadBefore}; after: ${load()}`,
      ].join('\n'),
    );
  } finally {
    await service?.stop();
    rmSync(dataDir, { recursive: true, force: true });
  }
}

console.log(
  `node ${process.version}, ${cpus().length} CPUs (${cpus()[0]?.model ?? 'unknown'}), load average ${load()}`,
);
const only = process.env.BENCH_SCENARIO;
for (const [index, scenario] of SCENARIOS.entries()) {
  if (only === undefined || only === String(index + 1)) await runScenario(scenario);
}
