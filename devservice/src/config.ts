import { homedir } from 'node:os';
import { join, resolve } from 'node:path';

export interface ServiceConfig {
  host: string;
  port: number;
  /** Folder for the database and uploads. */
  dataDir: string;
  /** Folder holding the web build served at "/". */
  webRoot: string;
  /** Development mode answers verification codes and reset tokens in the API. */
  devMode: boolean;
}

const repoRoot = resolve(import.meta.dirname, '../..');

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

export function configFromEnv(env: NodeJS.ProcessEnv = process.env): ServiceConfig {
  return {
    host: env.VELMORA_SERVICE_HOST || '127.0.0.1',
    port: readPort(env.VELMORA_SERVICE_PORT),
    dataDir: env.VELMORA_SERVICE_DATA_DIR || defaultDataDir(),
    webRoot: env.VELMORA_WEB_ROOT || join(repoRoot, 'build/web'),
    devMode: env.VELMORA_SERVICE_DEV_MODE !== '0',
  };
}
