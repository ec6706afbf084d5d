import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { createServer, type Server } from 'node:http';
import { type AddressInfo } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterEach, expect, it } from 'vitest';
import { HOST_BINARY, INSTANCE_BUS_NAME } from '../support/host.js';
import { clickTrayItem, type StartedProgram, startProgram, trayIsUp, waitUntil } from './desktop.js';
import { UPDATE_TEST_HOST } from './updateRelease.js';

let program: StartedProgram | undefined;
let server: Server | undefined;

afterEach(async () => {
  program?.end();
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

/** A session bus configuration that lets every name be owned except the program's instance name. */
function busRefusingTheInstanceName(dir: string): string {
  const file = join(dir, 'session.conf');
  writeFileSync(
    file,
    `<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=${dir}</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
    <deny own="${INSTANCE_BUS_NAME}"/>
  </policy>
</busconfig>
`,
  );
  return file;
}

// A bus that cannot be reached makes the program run without the single instance; one that
// refuses the name is the failure that must end the start.
it('ends the start with status 101 and the cause when the session bus refuses the instance name', async () => {
  const busDir = mkdtempSync(join(tmpdir(), 'velmora-bus-'));
  try {
    const config = busRefusingTheInstanceName(busDir);
    program = startProgram('dbus-run-session', {}, ['--config-file', config, '--', HOST_BINARY]);
    expect(await program.exited).toBe(101);
    expect(program.stderr()).toMatch(
      /error while running Velmora client: the single instance could not be registered: .*not allowed to own the service "ru\.velmora\.desktop"/,
    );
  } finally {
    rmSync(busDir, { recursive: true, force: true });
  }
});
