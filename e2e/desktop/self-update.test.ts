import { readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { afterAll, beforeAll, expect, inject, it } from 'vitest';
import { type HostUnderTest, instanceProcessId, startHost } from '../support/host.js';
import { invokeFromPage, startAgain, trayIsUp, waitUntil } from './desktop.js';
import { copyProgram, executableOf, publishRelease, UPDATE_TEST_HOST } from './updateRelease.js';

const PACKAGE_NAME = 'velmora-0.2.57-linux-x86_64';

const { dir: programDir, program } = copyProgram(UPDATE_TEST_HOST, 'velmora-update-');
const updatesDir = join(inject('serviceDataDir'), 'updates');
let newProgram: Buffer;
let manifest: { pub_date: string };
let host: HostUnderTest;

async function publishSignedUpdate(): Promise<void> {
  // The new version is the same program with a few bytes more, which the loader ignores, so the
  // restart runs the real host again, from the new file. It is signed and offered the way a
  // release is, so the updater checks what the signing script writes.
  newProgram = Buffer.concat([
    readFileSync(UPDATE_TEST_HOST),
    Buffer.from(`\nvelmora 0.2.57 ${Date.now()}\n`),
  ]);
  await publishRelease(updatesDir, newProgram, { version: '0.2.57', notes: 'Быстрее;Надёжнее' });
  manifest = JSON.parse(readFileSync(join(updatesDir, 'latest.json'), 'utf8')) as { pub_date: string };
}

beforeAll(async () => {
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

const argumentsOf = (pid: number): string[] =>
  readFileSync(`/proc/${pid}/cmdline`, 'utf8').split('\0').slice(0, -1);

/** Checks for 0.2.57, has its installation refused with `error`, and finds its own file untouched. */
async function expectInstallRefused(error: string): Promise<void> {
  expect(await invokeFromPage(host.page, 'update_check')).toMatchObject({ value: { version: '0.2.57' } });
  expect(await invokeFromPage(host.page, 'update_install')).toEqual({ error });
  expect(readFileSync(program).equals(readFileSync(UPDATE_TEST_HOST))).toBe(true);
  expect(readdirSync(programDir)).toEqual(['velmora']);
}

it('refuses a package that is not the one signed, leaving its own file as it was', async () => {
  const signed = join(updatesDir, PACKAGE_NAME);
  const original = readFileSync(signed);
  writeFileSync(signed, Buffer.concat([original, Buffer.from('one byte more')]));
  try {
    await expectInstallRefused('подпись обновления не сходится: пакет изменён или подписан другим ключом');
  } finally {
    writeFileSync(signed, original);
  }
});

it('refuses an older package, genuinely signed for its own version, offered as the newer one', async () => {
  const published = readFileSync(join(updatesDir, 'latest.json'));
  try {
    await publishRelease(updatesDir, readFileSync(UPDATE_TEST_HOST), { version: '0.2.55' });
    const older = JSON.parse(readFileSync(join(updatesDir, 'latest.json'), 'utf8')) as { version: string };
    writeFileSync(join(updatesDir, 'latest.json'), JSON.stringify({ ...older, version: '0.2.57' }));
    await expectInstallRefused('подпись обновления выдана не для версии 0.2.57');
  } finally {
    writeFileSync(join(updatesDir, 'latest.json'), published);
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
