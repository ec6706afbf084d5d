import { homedir } from 'node:os';
import { join, resolve } from 'node:path';

export interface LiveKitSettings {
  url: string;
  apiKey: string;
  apiSecret: string;
}

/** Bounds that keep one client from taking the service's memory, disk or connections. */
export interface ServiceLimits {
  /** Bytes each user's stored uploads may take together. */
  uploadQuotaBytes: number;
  /** How long an upload nothing links to is kept, waiting to be sent or saved, before it is removed. */
  uploadGraceMs: number;
  /** Requests a minute one address may make to each anonymous account route (register, verify, …). */
  anonymousPerMinute: number;
  /** Open gateway connections per user, and in all. */
  gatewayPerUser: number;
  gatewayTotal: number;
  /** Bytes queued for a gateway connection before it is closed as too slow a reader. */
  gatewayBufferBytes: number;
  /** How long an HTTP connection may send nothing, take over a request's headers, take over a whole
   * request (body included), and wait idle for its next request. */
  httpIdleMs: number;
  httpHeadersMs: number;
  httpRequestMs: number;
  httpKeepAliveMs: number;
}

export interface ServiceConfig {
  host: string;
  port: number;
  /** Folder for the database and uploads. */
  dataDir: string;
  /** Folder holding the web build served at "/". */
  webRoot: string;
  /** Development mode answers verification codes and reset tokens in the API. */
  devMode: boolean;
  liveKit: LiveKitSettings;
  /** Fuel units every user may put into servers; subscribers get more. */
  freeFuelUnits: number;
  limits: ServiceLimits;
  /**
   * Checks every answer and gateway frame against the wire contract and refuses what breaks it. The
   * test harness turns it on; as people run the service (development mode included) it costs nothing.
   */
  checkContract?: boolean;
}

const MB = 1024 * 1024;
const SECOND = 1000;
const MINUTE = 60 * SECOND;
const HOUR = 60 * MINUTE;

// Development mode serves the test suites and load tests from loopback (1,000 registrations a minute
// need room for as many verifications), so its per-address allowance is far wider.
export function defaultLimits(devMode: boolean): ServiceLimits {
  return {
    uploadQuotaBytes: 1024 * MB,
    // A file attached in a composer is uploaded at once and may wait there a working day before sending.
    uploadGraceMs: 24 * HOUR,
    anonymousPerMinute: devMode ? 3000 : 20,
    gatewayPerUser: 20,
    gatewayTotal: 10_000,
    gatewayBufferBytes: 4 * MB,
    httpIdleMs: MINUTE,
    httpHeadersMs: 15 * SECOND,
    // A 100 MB upload must still go through at about 170 KB/s.
    httpRequestMs: 10 * MINUTE,
    httpKeepAliveMs: 10 * SECOND,
  };
}

function readLimits(env: NodeJS.ProcessEnv, devMode: boolean): ServiceLimits {
  const defaults = defaultLimits(devMode);
  const count = (name: string, fallback: number) => readCount(name, env[name], fallback);
  return {
    uploadQuotaBytes: count('VELMORA_UPLOAD_QUOTA_MB', defaults.uploadQuotaBytes / MB) * MB,
    uploadGraceMs: count('VELMORA_UPLOAD_GRACE_MINUTES', defaults.uploadGraceMs / MINUTE) * MINUTE,
    anonymousPerMinute: count('VELMORA_ANONYMOUS_REQUESTS_PER_MINUTE', defaults.anonymousPerMinute),
    gatewayPerUser: count('VELMORA_GATEWAY_CONNECTIONS_PER_USER', defaults.gatewayPerUser),
    gatewayTotal: count('VELMORA_GATEWAY_CONNECTIONS', defaults.gatewayTotal),
    gatewayBufferBytes: count('VELMORA_GATEWAY_BUFFER_KB', defaults.gatewayBufferBytes / 1024) * 1024,
    httpIdleMs: count('VELMORA_HTTP_IDLE_SECONDS', defaults.httpIdleMs / SECOND) * SECOND,
    httpHeadersMs: count('VELMORA_HTTP_HEADERS_SECONDS', defaults.httpHeadersMs / SECOND) * SECOND,
    httpRequestMs: count('VELMORA_HTTP_REQUEST_SECONDS', defaults.httpRequestMs / SECOND) * SECOND,
    httpKeepAliveMs: count('VELMORA_HTTP_KEEP_ALIVE_SECONDS', defaults.httpKeepAliveMs / SECOND) * SECOND,
  };
}

const repoRoot = resolve(import.meta.dirname, '../..');

// Development defaults only: a real deployment sets its own media server and credentials.
export const DEV_LIVEKIT: LiveKitSettings = {
  url: 'ws://127.0.0.1:7880',
  apiKey: 'devkey',
  apiSecret: 'secret',
};

function defaultDataDir(): string {
  const base = process.env.XDG_DATA_HOME || join(homedir(), '.local/share');
  return join(base, 'velmora-devservice');
}

function readPort(value: string | undefined): number {
  if (value === undefined || value === '') return 8787;
  const port = Number(value);
  if (!Number.isInteger(port) || port < 0 || port > 65535) {
    throw new Error(`VELMORA_SERVICE_PORT must be a port number, got "${value}"`);
  }
  return port;
}

function readCount(name: string, value: string | undefined, fallback: number): number {
  if (value === undefined || value === '') return fallback;
  const count = Number(value);
  if (!Number.isInteger(count) || count < 0)
    throw new Error(`${name} must be a whole number, got "${value}"`);
  return count;
}

// The development credentials are public, so outside development mode anyone could sign room tokens
// with them: there the media server's own credentials must be set.
function readLiveKit(env: NodeJS.ProcessEnv, devMode: boolean): LiveKitSettings {
  const apiKey = env.VELMORA_LIVEKIT_API_KEY;
  const apiSecret = env.VELMORA_LIVEKIT_API_SECRET;
  const isDevCredential = apiKey === DEV_LIVEKIT.apiKey || apiSecret === DEV_LIVEKIT.apiSecret;
  if (!devMode && (!apiKey || !apiSecret || isDevCredential)) {
    throw new Error(
      'VELMORA_LIVEKIT_API_KEY and VELMORA_LIVEKIT_API_SECRET must be set, to other values than the development ones, when VELMORA_SERVICE_DEV_MODE is 0',
    );
  }
  return {
    url: env.VELMORA_LIVEKIT_URL || DEV_LIVEKIT.url,
    apiKey: apiKey || DEV_LIVEKIT.apiKey,
    apiSecret: apiSecret || DEV_LIVEKIT.apiSecret,
  };
}

export function configFromEnv(env: NodeJS.ProcessEnv = process.env): ServiceConfig {
  const devMode = env.VELMORA_SERVICE_DEV_MODE !== '0';
  return {
    host: env.VELMORA_SERVICE_HOST || '127.0.0.1',
    port: readPort(env.VELMORA_SERVICE_PORT),
    dataDir: env.VELMORA_SERVICE_DATA_DIR || defaultDataDir(),
    webRoot: env.VELMORA_WEB_ROOT || join(repoRoot, 'build/web'),
    devMode,
    liveKit: readLiveKit(env, devMode),
    freeFuelUnits: readCount('VELMORA_FREE_FUEL_UNITS', env.VELMORA_FREE_FUEL_UNITS, 2),
    limits: readLimits(env, devMode),
  };
}
