import { readdirSync, readFileSync, rmSync } from 'node:fs';
import { join } from 'node:path';
import { afterAll, beforeAll, expect, inject, it } from 'vitest';
import { type HostUnderTest, instanceProcessId, startHost } from '../support/host.js';
import { registerPerson, storedSession } from '../support/people.js';
import { type PageReports, reportSender, startPageReports, waitUntil } from './desktop.js';
import { copyProgram, executableOf, publishRelease, UPDATE_TEST_HOST } from './updateRelease.js';

// The whole loop a user goes through: the running 0.2.56 learns of a signed 0.2.57 in the local
// service's updates folder, shows the rail's update pill, installs on a click, restarts into the
// new file. The new version is the build folder's test program with its version text changed,
// signed the way a release is.
const { dir: programDir, program } = copyProgram(UPDATE_TEST_HOST, 'velmora-loop-');
const updatesDir = join(inject('serviceDataDir'), 'updates');
let host: HostUnderTest;
let reports: PageReports<Report>;

/** What the program's windows report: what's-new pages as they show, the main page's stored mark. */
interface Report {
  page: 'whatsnew' | 'main';
  version?: string;
  items?: string[];
  text?: string | null;
  seen?: string | null;
}

// Windows report what they show to the test's own little server.
const reportingScript = (address: string, session: string) => `(() => {
  // Signed in from the first start on, so the rail (and its pill) is up; later starts keep theirs.
  if (location.pathname !== '/whatsnew.html' && !localStorage.getItem('velmora_session')) {
    localStorage.setItem('velmora_session', ${JSON.stringify(session)});
    localStorage.setItem('velmora_onboarding_skipped', '1');
  }
  ${reportSender(address)}
  if (location.pathname === '/whatsnew.html') {
    addEventListener('load', () => setTimeout(() => send({
      page: 'whatsnew',
      version: new URLSearchParams(location.search).get('version'),
      items: Array.from(document.querySelectorAll('.whats-new-list li'), (item) => item.textContent),
      text: document.querySelector('.whats-new-text')?.textContent ?? null,
    }), 300));
    return;
  }
  setInterval(() => send({ page: 'main', seen: localStorage.getItem('velmora_whats_new_seen') }), 500);
})();`;

/** The test program with every "0.2.56" it carries read as "0.2.57", the same length. */
function programOfNextVersion(): Buffer {
  const bytes = Buffer.from(readFileSync(UPDATE_TEST_HOST));
  const from = Buffer.from('0.2.56');
  const to = Buffer.from('0.2.57');
  for (let at = bytes.indexOf(from); at !== -1; at = bytes.indexOf(from, at + from.length))
    to.copy(bytes, at);
  return bytes;
}

const whatsNewReports = () => reports.received.filter((report) => report.page === 'whatsnew');
const lastSeen = () => reports.received.filter((report) => report.page === 'main').at(-1)?.seen ?? null;

let newProgram: Buffer;
let programPid: number | null = null;

/**
 * Ends this test's program wherever its restarts took it. The instance name is no guide: the
 * restarted program takes it back only once it has started, and a program that outlives the file
 * would take the next file's starts for its own.
 */
async function endProgram(): Promise<void> {
  if (programPid === null || executableOf(programPid) !== program) return;
  process.kill(programPid, 'SIGTERM');
  await waitUntil(async () => executableOf(programPid!) !== program, 10_000, 'the program to end');
}

beforeAll(async () => {
  const person = await registerPerson('updates');
  const session = storedSession(person);
  reports = await startPageReports<Report>();
  const pageScript = reportingScript(reports.address, session);
  newProgram = programOfNextVersion();
  await publishRelease(updatesDir, newProgram, { version: '0.2.57', notes: 'Быстрее;Надёжнее' });
  host = await startHost([], { binary: program, env: { VELMORA_TEST_PAGE_SCRIPT: pageScript } });
  programPid = await instanceProcessId();
});

afterAll(async () => {
  await host?.stop();
  await endProgram();
  reports?.close();
  rmSync(join(updatesDir, 'latest.json'), { force: true });
  for (const file of readdirSync(updatesDir))
    if (file.startsWith('velmora-0.2.57')) rmSync(join(updatesDir, file));
  rmSync(programDir, { recursive: true, force: true });
});

it('shows the fallback notes on a first start whose version the manifest does not describe', async () => {
  await waitUntil(async () => whatsNewReports().length > 0, 20_000, "the first start's what's new");
  expect(whatsNewReports()).toEqual([
    { page: 'whatsnew', version: '0.2.56', items: [], text: 'Клиент обновлён до версии 0.2.56.' },
  ]);
  await waitUntil(async () => lastSeen() === '0.2.56', 5_000, 'the version to be marked as shown');
});

it('offers the update in the rail, installs it on a click and restarts into it', async () => {
  const pill = await host.page.waitFor<string>(
    'return document.querySelector(".server-rail .update-pill")?.getAttribute("title") ?? null',
    20_000,
  );
  expect(pill).toBe('Доступно обновление 0.2.57 — нажмите, чтобы установить');
  const pid = programPid;
  if (pid === null) throw new Error('The host holds no instance name');

  // The click ends in a restart that replaces the page under the driver.
  await host.page
    .execute('document.querySelector(".update-pill").click(); return null')
    .catch(() => undefined);
  await waitUntil(
    async () => readFileSync(program).equals(newProgram) && executableOf(pid) === program,
    60_000,
    'the installed program to run in place of the old one',
  );
  // Given up for the restart, the name is taken back once the new program has started.
  await waitUntil(
    async () => (await instanceProcessId()) === pid,
    30_000,
    'the restarted program to hold the instance name',
  );
});
