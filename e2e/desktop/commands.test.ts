import { chmodSync, existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import {
  type HostUnderTest,
  instanceProcessId,
  MAIN_WINDOW_TITLE,
  startHost,
  waitForWindow,
} from '../support/host.js';
import { processTree, programName } from '../support/processes.js';
import {
  clickTrayItem,
  closeWindowLikeUser,
  type FakeNotificationService,
  invokeFromPage,
  isWindowVisible,
  listenForWindowStateRequests,
  recordedEvents,
  recordEvents,
  startFakeNotificationService,
  waitUntil,
  windowHints,
  windowIds,
} from './desktop.js';

let host: HostUnderTest;
let openedLinks: string;

// The desktop's default browser, for this run: a script that writes down the links it was given.
function installFakeBrowser(homeDir: string): void {
  openedLinks = join(homeDir, 'opened-links.txt');
  const browser = join(homeDir, 'fake-browser.sh');
  writeFileSync(browser, `#!/bin/sh\nprintf '%s\\n' "$1" >> '${openedLinks}'\n`);
  chmodSync(browser, 0o755);
  mkdirSync(join(homeDir, 'data/applications'), { recursive: true });
  writeFileSync(
    join(homeDir, 'data/applications/velmora-test-browser.desktop'),
    `[Desktop Entry]\nType=Application\nName=Test browser\nExec=${browser} %u\n` +
      'MimeType=x-scheme-handler/http;x-scheme-handler/https;\n',
  );
  mkdirSync(join(homeDir, 'config'), { recursive: true });
  writeFileSync(
    join(homeDir, 'config/mimeapps.list'),
    '[Default Applications]\nx-scheme-handler/http=velmora-test-browser.desktop\n' +
      'x-scheme-handler/https=velmora-test-browser.desktop\n',
  );
}

// Reports from windows other than the main one, through local storage, which every window of the
// program shares. The what's-new page records the presence events it hears; a window without the
// bridge's marker calls the host straight through its message handler and records the answers.
const PROBE_OTHER_WINDOWS = `(() => {
  const channel = window.webkit?.messageHandlers?.velmoraHost;
  if (!channel) return;
  if (window.__velmoraHost) {
    // This version's notes count as seen, so the page opens no what's-new window of its own.
    if (location.pathname !== '/whatsnew.html') return localStorage.setItem('velmora_whats_new_seen', '0.2.56');
    window.__velmoraHost
      .listen('velmora://presence-status', ({ payload }) => localStorage.setItem('velmora-test-whatsnew-heard', payload))
      .then(() => localStorage.setItem('velmora-test-whatsnew-listening', '1'));
    return;
  }
  const ask = (command) => channel.postMessage(JSON.stringify({ command, args: {} })).then(JSON.parse);
  Promise.all([ask('app_version'), ask('list_capture_sources')]).then(([facility, own]) =>
    localStorage.setItem('velmora-test-unmarked-window', JSON.stringify({ facility, own })),
  );
})();`;

beforeAll(async () => {
  host = await startHost([], {
    prepareHome: installFakeBrowser,
    env: { VELMORA_TEST_PAGE_SCRIPT: PROBE_OTHER_WINDOWS },
  });
  await host.page.waitFor<boolean>('return window.__velmoraHost !== undefined');
});

afterAll(() => host?.stop());

const call = (command: string, args: unknown = {}) => invokeFromPage(host.page, command, args);

const textOf = (path: string): string => (existsSync(path) ? readFileSync(path, 'utf8') : '');

describe('open_external', () => {
  it('hands an http link to the system browser and answers null', async () => {
    expect(await call('open_external', { url: 'http://example.org/invite' })).toEqual({ value: null });
    // The file may exist before the browser has finished writing the line.
    await waitUntil(async () => textOf(openedLinks).endsWith('\n'), 5_000, 'the browser to be started');
    expect(textOf(openedLinks)).toBe('http://example.org/invite\n');
  });

  it.each(['HTTP://example.org/', 'ftp://example.org/file', 'mailto:someone@example.org', ''])(
    'refuses %j without starting anything',
    async (url) => {
      expect(await call('open_external', { url })).toEqual({ error: 'разрешены только http(s)-ссылки' });
    },
  );
});

it('lists running programs once per lower-cased name, the host itself included', async () => {
  const outcome = await call('list_running_processes');
  expect(outcome).toHaveProperty('value');
  const processes = (outcome as { value: { name: string; start_time: number }[] }).value;
  const names = processes.map((process) => process.name);
  expect(new Set(names).size).toBe(names.length);
  expect(names.every((name) => name === name.toLowerCase() && name.length > 0)).toBe(true);
  const self = processes.find((process) => process.name === 'velmora');
  const now = Date.now() / 1000;
  expect(self?.start_time).toBeGreaterThan(now - 300);
  expect(self?.start_time).toBeLessThanOrEqual(now + 1);
});

it('refuses a message nested tens of thousands deep with the command error, and keeps answering', async () => {
  const answer = await host.page.executeAsync<unknown>(
    `const done = arguments[arguments.length - 1];
     const deep = '['.repeat(50000) + ']'.repeat(50000);
     window.webkit.messageHandlers.velmoraHost
       .postMessage('{"command":"open_external","args":' + deep + '}')
       .then((reply) => done(JSON.parse(reply)), (error) => done({ thrown: String(error) }));`,
  );
  expect(answer).toEqual({ error: 'неверный вызов: вложенность глубже 64 уровней' });
  expect(await call('list_capture_sources')).toEqual({ value: [] });
});

it('lists no capture sources on this platform', async () => {
  expect(await call('list_capture_sources')).toEqual({ value: [] });
});

it.each([
  ['mark_capture_window', { id: 7 }, { value: null }],
  ['unmark_capture_window', { id: 7 }, { value: null }],
  [
    'mark_capture_window',
    { id: -1 },
    { error: 'команда mark_capture_window, аргумент id: число вне диапазона 0…4294967295' },
  ],
  [
    'mark_capture_window',
    { id: 2 ** 32 },
    { error: 'команда mark_capture_window, аргумент id: число вне диапазона 0…4294967295' },
  ],
  ['open_external', {}, { error: 'команда open_external, аргумент url: аргумент отсутствует' }],
  ['open_external', { url: 42 }, { error: 'команда open_external, аргумент url: ожидалась строка' }],
  ['notification_permission_granted', {}, { value: true }],
  ['notification_permission_request', {}, { value: 'granted' }],
  ['velmora_nope', {}, { error: 'неизвестная команда velmora_nope' }],
])('%s with %j answers %j', async (command, args, outcome) => {
  expect(await call(command, args)).toEqual(outcome);
});

describe('open_window', () => {
  const whatsNew = {
    label: 'whatsnew',
    url: 'whatsnew.html?version=0.2.56&notes=a%3Bb&theme=dark',
    title: 'Что нового · Velmora',
    width: 520,
    height: 620,
    resizable: false,
    center: true,
    alwaysOnTop: true,
  };

  it('opens an application page in a window of the given title, size and settings', async () => {
    expect(await call('open_window', whatsNew)).toEqual({ value: null });
    expect(await waitForWindow(whatsNew.title, 10_000)).toEqual({ width: 520, height: 620 });
    // Not resizable, centred on the 1600 × 1000 screen, above other windows.
    expect(await windowHints(whatsNew.title)).toEqual({
      minimum: { width: 520, height: 620 },
      maximum: { width: 520, height: 620 },
      position: { x: 540, y: 190 },
      states: ['_NET_WM_STATE_ABOVE'],
    });
  });

  it("runs the what's-new page in the main window's web process", async () => {
    const instance = await instanceProcessId();
    const webProcesses = processTree(instance!).filter((pid) => programName(pid) === 'WebKitWebProcess');
    expect(webProcesses).toHaveLength(1);
  });

  it('reports a label already in use', async () => {
    expect(await call('open_window', whatsNew)).toEqual({ error: 'окно «whatsnew» уже открыто' });
  });

  it('closes a window other than the main one for good, which frees its label', async () => {
    await closeWindowLikeUser(whatsNew.title);
    await waitUntil(
      async () => (await windowIds(whatsNew.title, false)).length === 0,
      5_000,
      'the window to be destroyed',
    );
    await host.page.execute('localStorage.removeItem("velmora-test-whatsnew-listening"); return null');
    expect(await call('open_window', whatsNew)).toEqual({ value: null });
    await waitForWindow(whatsNew.title, 10_000);
  });

  it("delivers host events to the what's-new page too", async () => {
    await host.page.waitFor('return localStorage.getItem("velmora-test-whatsnew-listening")', 10_000);
    await clickTrayItem('Статус: отошел');
    expect(
      await host.page.waitFor('return localStorage.getItem("velmora-test-whatsnew-heard")', 10_000),
    ).toBe('idle');
  });

  it('gives a window of any other label no marker and refuses its facility calls', async () => {
    const other = { ...whatsNew, label: 'elsewhere', title: 'Другое окно' };
    expect(await call('open_window', other)).toEqual({ value: null });
    const report = await host.page.waitFor<string>(
      'return localStorage.getItem("velmora-test-unmarked-window")',
      10_000,
    );
    expect(JSON.parse(report)).toEqual({
      facility: { error: 'команда app_version недоступна окну «elsewhere»' },
      own: { value: [] },
    });
    await closeWindowLikeUser(other.title);
  });

  it('refuses pages from outside the application', async () => {
    expect(
      await call('open_window', { ...whatsNew, label: 'elsewhere', url: 'https://example.org/' }),
    ).toEqual({
      error: 'окно может открыть только страницу приложения',
    });
  });
});

it('answers the application version', async () => {
  expect(await call('app_version')).toEqual({ value: '0.2.56' });
});

describe('desktop notifications', () => {
  let service: FakeNotificationService;
  let record: string;

  beforeAll(async () => {
    record = join(host.homeDir, 'notifications.jsonl');
    service = await startFakeNotificationService(record);
  });

  afterAll(() => service?.stop());

  it('reach the notification service on the session bus, with the body escaped as markup', async () => {
    const notification = { title: 'Новое сообщение', body: 'Аня: привет <b>всем</b>' };
    expect(await call('notify', notification)).toEqual({ value: null });
    await waitUntil(async () => textOf(record).endsWith('\n'), 5_000, 'the notification to arrive');
    const [sent] = textOf(record)
      .trim()
      .split('\n')
      .map((line) => JSON.parse(line));
    expect(sent).toMatchObject({
      app_name: 'Velmora',
      summary: notification.title,
      body: 'Аня: привет &lt;b&gt;всем&lt;/b&gt;',
    });
  });
});

it('grants the webview permission requests of its own pages', async () => {
  // Asked from a click, as pages must ask for it.
  await host.page.execute(
    `const button = document.createElement('button');
     button.id = 'velmora-test-permission';
     button.textContent = 'разрешить';
     button.style.cssText = 'position:fixed;top:0;left:0;z-index:2147483647;font-size:40px';
     button.onclick = () => Notification.requestPermission().then((answer) => (window.__permission = answer));
     document.body.append(button);
     return null;`,
  );
  await host.page.click('#velmora-test-permission');
  expect(await host.page.waitFor<string>('return window.__permission', 5_000)).toBe('granted');
  await host.page.execute('document.getElementById("velmora-test-permission").remove(); return null');
});

describe('links that leave the application', () => {
  const opened = (): string[] =>
    textOf(openedLinks)
      .split('\n')
      .filter((line, index, lines) => index < lines.length - 1);
  const pageState = () =>
    host.page.execute<{ href: string; kept: unknown }>(
      'return { href: location.href, kept: window.__keptState ?? null }',
    );

  beforeAll(async () => {
    await host.page.execute('window.__keptState = 7; return null');
  });

  /** Puts a link on top of the page and clicks it, as a person would. */
  async function clickLink(href: string, target = ''): Promise<void> {
    await host.page.execute(
      `document.getElementById('velmora-test-link')?.remove();
       const link = document.createElement('a');
       link.id = 'velmora-test-link';
       link.href = arguments[0];
       link.target = arguments[1];
       link.textContent = 'ссылка';
       link.style.cssText = 'position:fixed;top:0;left:0;z-index:2147483647;font-size:40px';
       document.body.append(link);
       return null;`,
      [href, target],
    );
    await host.page.click('#velmora-test-link');
  }

  it.each([
    { clicked: 'a link with a new-window target', href: 'https://example.org/new-window', target: '_blank' },
    {
      clicked: 'a link that would open an http(s) page in the window',
      href: 'https://example.org/away',
      target: '',
    },
  ])('hands $clicked over to the system browser and stays', async ({ href, target }) => {
    const before = await pageState();
    await clickLink(href, target);
    await waitUntil(async () => opened().includes(href), 10_000, 'the browser to get the link');
    expect(await pageState()).toEqual(before);
  });

  it('drops navigations nobody clicked for, and anything but http(s)', async () => {
    const before = await pageState();
    await host.page.execute(
      `location.href = "file:///etc/hostname";
       setTimeout(() => { location.href = "https://example.org/scripted"; }, 0);
       window.open("https://example.org/popup");
       return null;`,
    );
    // A later clicked link reaching the browser shows that the earlier navigations were decided.
    await clickLink('https://example.org/after-scripts');
    await waitUntil(
      async () => opened().includes('https://example.org/after-scripts'),
      10_000,
      'the later link',
    );
    expect(opened().filter((url) => !url.startsWith('https://example.org/after-scripts'))).toEqual([
      'http://example.org/invite',
      'https://example.org/new-window',
      'https://example.org/away',
    ]);
    expect(await pageState()).toEqual(before);
  });
});

describe('the current window', () => {
  beforeAll(async () => {
    await waitForWindow(MAIN_WINDOW_TITLE);
  });

  it('asks the window manager to make its window full screen, and to stop', async () => {
    const [id] = await windowIds(MAIN_WINDOW_TITLE, true);
    const listener = await listenForWindowStateRequests();
    try {
      expect(await call('set_current_window_fullscreen', { fullscreen: true })).toEqual({ value: null });
      expect(await call('set_current_window_fullscreen', { fullscreen: false })).toEqual({ value: null });
      const ofMainWindow = () => listener.requests().filter((request) => request.window === Number(id));
      await waitUntil(async () => ofMainWindow().length >= 2, 5_000, 'both requests');
      expect(ofMainWindow()).toEqual([
        { window: Number(id), action: 'add', states: ['_NET_WM_STATE_FULLSCREEN'] },
        { window: Number(id), action: 'remove', states: ['_NET_WM_STATE_FULLSCREEN'] },
      ]);
    } finally {
      await listener.stop();
    }
  });

  it('closes like the close button when its page asks: hidden, with the closing event', async () => {
    await recordEvents(host.page, ['velmora://window-closing']);
    expect(await call('close_current_window')).toEqual({ value: null });
    await waitUntil(
      async () => !(await isWindowVisible(MAIN_WINDOW_TITLE)),
      5_000,
      'the main window to hide',
    );
    expect(await recordedEvents(host.page)).toEqual([
      { event: 'velmora://window-closing', payload: null, visibility: expect.any(String) },
    ]);
    expect(await call('show_current_window')).toEqual({ value: null });
    await waitForWindow(MAIN_WINDOW_TITLE, 5_000);
  });
});
