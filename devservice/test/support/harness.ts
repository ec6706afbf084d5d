import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import Database from 'better-sqlite3';
import type { FastifyInstance } from 'fastify';
import { buildService } from '../../src/app.js';
import { DEV_LIVEKIT, defaultLimits, type ServiceConfig } from '../../src/config.js';

/** What a test reads of an answer, whether it came through `inject` or over the network. */
export interface CallResponse {
  statusCode: number;
  headers: Record<string, string | string[] | number | undefined>;
  body: string;
  rawPayload: Buffer;
  json(): any;
}

export interface TestService {
  app: FastifyInstance;
  config: ServiceConfig;
  /** The listening address when started with `network`, else empty. */
  baseUrl: string;
  call(method: string, path: string, options?: CallOptions): Promise<CallResponse>;
  signUp(username: string): Promise<TestUser>;
  /** Runs a statement on the service's database, for state no endpoint sets (fuel, expiries). */
  sql(statement: string, ...params: unknown[]): void;
  /** Reads one row of the service's database, for state no endpoint answers. */
  row<T>(statement: string, ...params: unknown[]): T | undefined;
  close(): Promise<void>;
}

export interface CallOptions {
  token?: string;
  body?: unknown;
  rawBody?: string | Buffer;
  contentType?: string;
}

export interface TestUser {
  id: string;
  username: string;
  discriminator: string;
  email: string;
  password: string;
  token: string;
  refreshToken: string;
}

export interface StartOptions {
  /** Listen on a loopback port and send every call over real HTTP rather than through `inject`. */
  network?: boolean;
}

async function fetchCall(
  baseUrl: string,
  method: string,
  path: string,
  headers: Record<string, string>,
  payload: string | Buffer | undefined,
): Promise<CallResponse> {
  const response = await fetch(`${baseUrl}/api/v1${path}`, { method, headers, body: payload });
  const rawPayload = Buffer.from(await response.arrayBuffer());
  const body = rawPayload.toString('utf8');
  return {
    statusCode: response.status,
    headers: Object.fromEntries(response.headers),
    body,
    rawPayload,
    json: () => JSON.parse(body),
  };
}

export async function startTestService(
  overrides: Partial<ServiceConfig> = {},
  options: StartOptions = {},
): Promise<TestService> {
  const dataDir = mkdtempSync(join(tmpdir(), 'velmora-devservice-test-'));
  const config: ServiceConfig = {
    host: '127.0.0.1',
    port: 0,
    dataDir,
    webRoot: join(dataDir, 'no-web-build'),
    devMode: true,
    liveKit: DEV_LIVEKIT,
    freeFuelUnits: 2,
    limits: defaultLimits(true),
    checkContract: true,
    ...overrides,
  };
  const app = await buildService(config);
  const baseUrl = options.network ? await app.listen({ host: '127.0.0.1', port: 0 }) : '';
  // Every route's schemas are compiled while the service gets ready: that belongs to the start, not to
  // the first test's request.
  await app.ready();

  const call: TestService['call'] = (method, path, options = {}) => {
    const headers: Record<string, string> = {};
    if (options.token !== undefined) headers.authorization = `Bearer ${options.token}`;
    const hasJson = options.body !== undefined;
    if (hasJson || options.rawBody !== undefined)
      headers['content-type'] = options.contentType ?? 'application/json';
    const payload = hasJson ? JSON.stringify(options.body) : options.rawBody;
    if (baseUrl !== '') return fetchCall(baseUrl, method, path, headers, payload);
    return app.inject({
      method: method as 'GET',
      url: `/api/v1${path}`,
      headers,
      payload,
    });
  };

  let counter = 0;
  const signUp = async (username: string): Promise<TestUser> => {
    counter += 1;
    const email = `${username.toLowerCase()}${counter}@example.test`;
    const password = 'correct horse';
    const registered = await call('POST', '/auth/register', {
      body: { username, email, password, accepted_terms: true },
    });
    const code = registered.json().dev_verification_code as string;
    const verified = await call('POST', '/auth/email/verify', { body: { email, code } });
    const tokens = verified.json();
    const me = (await call('GET', '/users/@me', { token: tokens.access_token })).json();
    return {
      id: me.id,
      username,
      discriminator: me.discriminator,
      email,
      password,
      token: tokens.access_token,
      refreshToken: tokens.refresh_token,
    };
  };

  const direct = new Database(join(dataDir, 'devservice.sqlite3'));
  const sql: TestService['sql'] = (statement, ...params) => {
    direct.prepare(statement).run(...params);
  };

  const row = <T>(statement: string, ...params: unknown[]) =>
    direct.prepare(statement).get(...params) as T | undefined;

  return {
    app,
    config,
    baseUrl,
    call,
    signUp,
    sql,
    row,
    async close() {
      direct.close();
      await app.close();
      rmSync(dataDir, { recursive: true, force: true });
    },
  };
}

/** A started service with one user signed up: where most test files begin. */
export async function startWithUser(
  username: string,
  overrides: Partial<ServiceConfig> = {},
  options: StartOptions = {},
): Promise<{ service: TestService; user: TestUser }> {
  const service = await startTestService(overrides, options);
  return { service, user: await service.signUp(username) };
}
