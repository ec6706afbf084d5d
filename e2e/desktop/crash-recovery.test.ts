import { execFile } from 'node:child_process';
import { readdirSync, readFileSync } from 'node:fs';
import { promisify } from 'node:util';
import { afterEach, expect, it } from 'vitest';
import { HOST_BINARY } from '../support/host.js';
import {
  type PageReports,
  reportSender,
  type StartedProgram,
  startPageReports,
  startProgram,
  waitUntil,
} from './desktop.js';

const run = promisify(execFile);

// The web process takes the WebDriver session down with it, so the program runs outside the driver
// and every page it loads reports what it shows to the test.
type Report =
  { page: 'app' } | { page: 'error'; heading: string; reloadTo: string; button: { x: number; y: number } };

const reportingScript = (address: string) => `(() => {
  ${reportSender(address)}
  const report = () => {
    const button = document.querySelector('main > a#reload');
    if (!button) return send({ page: 'app' });
    const box = button.getBoundingClientRect();
    send({
      page: 'error',
      heading: document.querySelector('h1').textContent,
      reloadTo: button.getAttribute('href'),
      button: { x: Math.round(box.x + box.width / 2), y: Math.round(box.y + box.height / 2) },
    });
  };
  if (document.readyState === 'loading') addEventListener('DOMContentLoaded', report);
  else report();
})();`;

let program: StartedProgram | undefined;
let reports: PageReports<Report> | undefined;

afterEach(() => {
  program?.end();
  program = undefined;
  reports?.close();
  reports = undefined;
});

/** The web processes the program started: the children WebKit names after them. */
function webProcessesOf(parent: number): number[] {
  const children: number[] = [];
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
      const name = stat.slice(stat.indexOf('(') + 1, stat.lastIndexOf(')'));
      const parentId = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      if (parentId === parent && name.startsWith('WebKitWebProces')) children.push(Number(entry));
    } catch {
      // The process ended while the table was read.
    }
  }
  return children;
}

/**
 * Kills the page's web process as a crash would. It waits until that process is the only one:
 * WebKit ends the whole program when a web process dies before it has finished starting, so a
 * second one that is still starting is never touched.
 */
async function crashTheWebProcess(hostPid: number): Promise<void> {
  let processes: number[] = [];
  await waitUntil(
    async () => (processes = webProcessesOf(hostPid)).length === 1,
    10_000,
    'a single web process',
  );
  process.kill(processes[0]!, 'SIGKILL');
}

/** The program's visible window; none while the page has not asked for it yet. */
async function visibleWindowOf(pid: number): Promise<string | undefined> {
  try {
    const { stdout } = await run('xdotool', ['search', '--onlyvisible', '--pid', String(pid)]);
    return stdout.trim().split('\n')[0] || undefined;
  } catch {
    return undefined;
  }
}

async function nextReport(after: number): Promise<Report> {
  await waitUntil(async () => reports!.received.length > after, 20_000, `page report ${after + 1}`);
  return reports!.received[after]!;
}

it('reloads the page after a web process crash, shows the error page after the fourth in a minute, and its button loads the application again', async () => {
  reports = await startPageReports<Report>();
  program = startProgram(HOST_BINARY, {
    VELMORA_AUTOMATION: '1',
    VELMORA_TEST_PAGE_SCRIPT: reportingScript(reports.address),
  });
  const hostPid = program.child.pid!;
  expect(await nextReport(0)).toEqual({ page: 'app' });
  // The crashes hit a page the person sees: on a quick machine they would otherwise all come before
  // the first screen asks for the window, and there would be no window to click in.
  let window: string | undefined;
  await waitUntil(
    async () => (window = await visibleWindowOf(hostPid)) !== undefined,
    15_000,
    'the window shown',
  );

  for (let crash = 1; crash <= 3; crash++) {
    await crashTheWebProcess(hostPid);
    expect(await nextReport(crash)).toEqual({ page: 'app' });
  }
  const reloaded = '[host] the web process of velmora-app://app/index.html crashed; reloading the page\n';
  expect(program.stderr().split(reloaded)).toHaveLength(4);

  await crashTheWebProcess(hostPid);
  const errorPage = await nextReport(4);
  expect(errorPage).toMatchObject({
    page: 'error',
    heading: 'Velmora перестала отвечать',
    reloadTo: 'velmora-app://app/index.html',
  });
  expect(program.stderr()).toContain(
    '[host] the web process of velmora-app://app/index.html crashed; showing the error page\n',
  );

  // A person's click on the button, where the page says it is.
  if (errorPage.page !== 'error') throw new Error('not the error page');
  const { x, y } = errorPage.button;
  await run('xdotool', ['mousemove', '--window', window!, String(x), String(y), 'click', '1']);
  expect(await nextReport(5)).toEqual({ page: 'app' });
  expect(program.stderr()).not.toMatch(/ERROR|CRITICAL/);
}, 120_000);
