import { execFile } from 'node:child_process';
import {
  chmodSync,
  copyFileSync,
  mkdtempSync,
  readdirSync,
  readFileSync,
  readlinkSync,
  rmSync,
  writeFileSync,
} from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { promisify } from 'node:util';
import { afterAll, beforeAll, expect, inject, it } from 'vitest';
import { HOST_BINARY, type HostUnderTest, instanceProcessId, startHost } from '../support/host.js';
import { repoRoot, SERVICE_URL } from '../support/service.js';
import { invokeFromPage, startAgain, trayIsUp, waitUntil } from './desktop.js';

const run = promisify(execFile);

// The build folder's second host program is the product with one difference: it trusts a key
// made for that folder, whose secret half lies beside it. The local service's "updates" folder
// is its update endpoint, as it is the product's by default.
const TEST_HOST = join(dirname(HOST_BINARY), 'velmora-update-test');
const TEST_KEY = join(dirname(HOST_BINARY), 'update-test-key/velmora-update-test.key');
const PACKAGE_NAME = 'velmora-0.2.57-linux-x86_64';

const programDir = mkdtempSync(join(tmpdir(), 'velmora-update-'));
const program = join(programDir, 'velmora');
const updatesDir = join(inject('serviceDataDir'), 'updates');
let newProgram: Buffer;
let manifest: { pub_date: string };
let host: HostUnderTest;

async function publishSignedUpdate(): Promise<void> {
  // The new version is the same program with a few bytes more, which the loader ignores, so the
  // restart runs the real host again, from the new file. It is signed and offered the way a
  // release is, so the updater checks what the signing script writes.
  newProgram = Buffer.concat([readFileSync(TEST_HOST), Buffer.from(`\nvelmora 0.2.57 ${Date.now()}\n`)]);
  const built = join(programDir, 'velmora-0.2.57');
  writeFileSync(built, newProgram);
  await run(join(repoRoot, 'packaging/sign-update.py'), [
    built,
    ...['--secret-key', TEST_KEY, '--version', '0.2.57', '--notes', 'Быстрее;Надёжнее'],
    ...['--base-url', `${SERVICE_URL}/updates`, '--out', updatesDir],
  ]);
  rmSync(built);
  manifest = JSON.parse(readFileSync(join(updatesDir, 'latest.json'), 'utf8')) as { pub_date: string };
}

beforeAll(async () => {
  copyFileSync(TEST_HOST, program);
  chmodSync(program, 0o755);
  await publishSignedUpdate();
  host = await startHost(['velmora://invite/update'], { binary: program });
  await host.page.waitFor<boolean>('return window.__velmoraHost !== undefined');
});

afterAll(async () => {
  await host?.stop();
  // A program that restarted after the session ended would hold the instance name for the next test.
  for (const pid of processesRunning(program)) process.kill(pid, 'SIGKILL');
  rmSync(updatesDir, { recursive: true, force: true });
  rmSync(programDir, { recursive: true, force: true });
});

/** Every process whose image is `path`, replaced on disk or not. */
function processesRunning(path: string): number[] {
  return readdirSync('/proc')
    .filter((entry) => /^\d+$/.test(entry))
    .map(Number)
    .filter((pid) => [path, `${path} (deleted)`].includes(executableOf(pid) ?? ''));
}

function executableOf(pid: number): string | null {
  try {
    return readlinkSync(`/proc/${pid}/exe`);
  } catch {
    return null;
  }
}

const argumentsOf = (pid: number): string[] =>
  readFileSync(`/proc/${pid}/cmdline`, 'utf8').split('\0').slice(0, -1);

it('refuses a package that is not the one signed, leaving its own file as it was', async () => {
  const signed = join(updatesDir, PACKAGE_NAME);
  const original = readFileSync(signed);
  writeFileSync(signed, Buffer.concat([original, Buffer.from('one byte more')]));
  try {
    expect(await invokeFromPage(host.page, 'update_check')).toMatchObject({ value: { version: '0.2.57' } });
    expect(await invokeFromPage(host.page, 'update_install')).toEqual({
      error: 'подпись обновления не сходится: пакет изменён или подписан другим ключом',
    });
    expect(readFileSync(program).equals(readFileSync(TEST_HOST))).toBe(true);
    expect(readdirSync(programDir)).toEqual(['velmora']);
  } finally {
    writeFileSync(signed, original);
  }
});

it('refuses an older package, genuinely signed for its own version, offered as the newer one', async () => {
  const published = readFileSync(join(updatesDir, 'latest.json'));
  const olderDir = mkdtempSync(join(tmpdir(), 'velmora-older-'));
  try {
    const built = join(olderDir, 'velmora-0.2.55');
    writeFileSync(built, readFileSync(TEST_HOST));
    await run(join(repoRoot, 'packaging/sign-update.py'), [
      built,
      ...['--secret-key', TEST_KEY, '--version', '0.2.55'],
      ...['--base-url', `${SERVICE_URL}/updates`, '--out', updatesDir],
    ]);
    const older = JSON.parse(readFileSync(join(updatesDir, 'latest.json'), 'utf8')) as { version: string };
    writeFileSync(join(updatesDir, 'latest.json'), JSON.stringify({ ...older, version: '0.2.57' }));
    expect(await invokeFromPage(host.page, 'update_check')).toMatchObject({ value: { version: '0.2.57' } });
    expect(await invokeFromPage(host.page, 'update_install')).toEqual({
      error: 'подпись обновления выдана не для версии 0.2.57',
    });
    expect(readFileSync(program).equals(readFileSync(TEST_HOST))).toBe(true);
    expect(readdirSync(programDir)).toEqual(['velmora']);
  } finally {
    writeFileSync(join(updatesDir, 'latest.json'), published);
    rmSync(olderDir, { recursive: true, force: true });
  }
});

it('checks, installs a signed update over its own file and restarts into it with the same arguments', async () => {
  const pid = await instanceProcessId();
  if (pid === null) throw new Error('The host holds no instance name');
  expect(executableOf(pid)).toBe(program);
  const startArguments = argumentsOf(pid);
  expect(startArguments).toContain('velmora://invite/update');

  expect(await invokeFromPage(host.page, 'update_check')).toEqual({
    value: {
      version: '0.2.57',
      currentVersion: '0.2.56',
      date: manifest.pub_date,
      body: 'Быстрее;Надёжнее',
    },
  });
  expect(await invokeFromPage(host.page, 'update_install')).toEqual({ value: null });
  expect(readFileSync(program).equals(newProgram)).toBe(true);
  expect(readdirSync(programDir)).toEqual(['velmora']);
  // Until the restart the process still runs the file the installation replaced.
  expect(executableOf(pid)).toBe(`${program} (deleted)`);

  // The restart never answers: the process is replaced under the page, and may be before the
  // driver has relayed this script's own answer.
  await host.page
    .execute('setTimeout(() => window.__velmoraHost.invoke("app_restart"), 100); return null')
    .catch(() => undefined);
  await waitUntil(
    async () => executableOf(pid) === program && (await instanceProcessId()) === pid,
    20_000,
    'the new program to hold the instance name',
  );
  expect(argumentsOf(pid)).toEqual(startArguments);
  // The new program went through the whole start-up: its tray is back and it takes later starts.
  await waitUntil(trayIsUp, 15_000, 'the tray of the restarted program');
  expect(await startAgain([])).toBe(0);
});
