import { type ChildProcess, spawn } from 'node:child_process';
import { mkdtempSync } from 'node:fs';
import { createServer, type Server } from 'node:http';
import { type AddressInfo } from 'node:net';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { afterEach, expect, it } from 'vitest';
import { HOST_BINARY, removeLeftovers } from '../support/host.js';
import { clickTrayItem, trayIsUp, waitUntil } from './desktop.js';

// The build folder's update-test program reads its update endpoint from the environment, so a test
// can point it at a server of its own.
const UPDATE_TEST_HOST = join(dirname(HOST_BINARY), 'velmora-update-test');

interface StartedProgram {
  child: ChildProcess;
  exited: Promise<number | null>;
  stderr: () => string;
  homeDir: string;
}

function startProgram(binary: string, env: Record<string, string>): StartedProgram {
  const homeDir = mkdtempSync(join(tmpdir(), 'velmora-lifetime-'));
  const child = spawn(binary, [], {
    stdio: ['ignore', 'ignore', 'pipe'],
    env: {
      ...process.env,
      MESA_SHADER_CACHE_DISABLE: 'true',
      XDG_DATA_HOME: join(homeDir, 'data'),
      XDG_CACHE_HOME: join(homeDir, 'cache'),
      ...env,
    },
  });
  let stderr = '';
  child.stderr?.on('data', (chunk: Buffer) => (stderr += chunk.toString()));
  const exited = new Promise<number | null>((done) => child.once('exit', (code) => done(code)));
  return { child, exited, stderr: () => stderr, homeDir };
}

let program: StartedProgram | undefined;
let server: Server | undefined;

afterEach(async () => {
  program?.child.kill('SIGKILL');
  if (program) removeLeftovers(program.homeDir);
  program = undefined;
  server?.closeAllConnections();
  server?.close();
  server = undefined;
});

/** An update endpoint that answers its manifest only after `delayMs`. */
async function slowManifestServer(delayMs: number): Promise<{ url: string; asked: () => boolean }> {
  let asked = false;
  server = createServer((_request, response) => {
    asked = true;
    setTimeout(() => response.end(JSON.stringify({ version: '0.2.56', platforms: {} })), delayMs);
  });
  await new Promise<void>((done) => server?.listen(0, '127.0.0.1', done));
  const { port } = server.address() as AddressInfo;
  return { url: `http://127.0.0.1:${port}/latest.json`, asked: () => asked };
}

it('quits at once with status 0 on "Выход" while an update check waits on a slow server', async () => {
  const endpoint = await slowManifestServer(5_000);
  program = startProgram(UPDATE_TEST_HOST, {
    VELMORA_TEST_UPDATE_ENDPOINT: endpoint.url,
    VELMORA_AUTOMATION: '1',
    VELMORA_TEST_PAGE_SCRIPT: `window.__velmoraHost?.invoke('update_check').catch(() => undefined);`,
  });
  await waitUntil(
    async () => endpoint.asked() && (await trayIsUp()),
    20_000,
    'the update check and the tray',
  );
  const quitAt = Date.now();
  await clickTrayItem('Выход');
  expect(await program.exited).toBe(0);
  expect(Date.now() - quitAt).toBeLessThan(4_000);
  expect(program.stderr()).not.toMatch(/AddressSanitizer|runtime error/);
});
