import { execFile } from 'node:child_process';
import { copyFileSync, mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { promisify } from 'node:util';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import {
  HOST_BINARY,
  type HostUnderTest,
  MAIN_WINDOW_TITLE,
  startHost,
  waitForWindow,
} from '../support/host.js';
import {
  closeWindowLikeUser,
  invokeFromPage,
  isWindowVisible,
  recordEvents,
  recordedEvents,
  startAgain,
  waitUntil,
  windowIds,
  windowHints,
} from './desktop.js';

let host: HostUnderTest;

beforeAll(async () => {
  host = await startHost(['velmora://invite/first']);
});

afterAll(() => host?.stop());

async function hideByClosing(): Promise<void> {
  await waitForWindow(MAIN_WINDOW_TITLE);
  await closeWindowLikeUser(MAIN_WINDOW_TITLE);
  await waitUntil(async () => !(await isWindowVisible(MAIN_WINDOW_TITLE)), 5_000, 'the main window to hide');
}

async function eventsAfter(count: number) {
  return (await recordedEvents(host.page)).slice(count);
}

it('shows the main window with its title, size and minimum size', async () => {
  const geometry = await waitForWindow(MAIN_WINDOW_TITLE);
  expect(geometry).toEqual({ width: 1200, height: 800 });
  expect((await windowHints(MAIN_WINDOW_TITLE)).minimum).toEqual({ width: 1180, height: 600 });
});

it('serves the application page from the embedded table and mounts the root', async () => {
  await host.page.waitFor<boolean>('return document.querySelector("#root > *") !== null');
  const page = await host.page.execute<{ title: string; lang: string; origin: string; secure: boolean }>(
    'return { title: document.title, lang: document.documentElement.lang, origin: location.origin, secure: window.isSecureContext }',
  );
  expect(page).toEqual({ title: 'Velmora', lang: 'ru', origin: 'velmora-app://app', secure: true });
});

it('answers every route from the embedded table, unknown ones with the application page', async () => {
  const answers = await host.page.executeAsync<Record<string, string>>(
    `const done = arguments[arguments.length - 1];
     const paths = ['/index.html', '/channels/1/2', '/whatsnew.html', '/whatsnew', '/sounds/message.wav'];
     Promise.all(paths.map((path) => fetch(path).then(async (answer) => [path, (await answer.text()).slice(0, 400)])))
       .then((entries) => done(Object.fromEntries(entries)), (error) => done({ error: String(error) }));`,
  );
  expect(answers['/index.html']).toMatch(/^<!doctype html>/i);
  expect(answers['/channels/1/2']).toBe(answers['/index.html']);
  expect(answers['/whatsnew']).toBe(answers['/whatsnew.html']);
  expect(answers['/whatsnew']).not.toBe(answers['/index.html']);
  expect(answers['/sounds/message.wav']?.startsWith('RIFF')).toBe(true);
});

it('keeps the link the program was started with as the current deep link', async () => {
  await host.page.waitFor<boolean>('return window.__velmoraHost !== undefined');
  expect(await invokeFromPage(host.page, 'deep_links_current')).toEqual({
    value: ['velmora://invite/first'],
  });
});

describe('closing and later starts', () => {
  beforeAll(async () => {
    await recordEvents(host.page, ['velmora://window-closing', 'velmora://open-url', 'deep-link']);
  });

  it('hides the main window on close after telling the page, and keeps running', async () => {
    await hideByClosing();
    expect(await windowIds(MAIN_WINDOW_TITLE, false)).not.toHaveLength(0);
    await waitUntil(async () => (await recordedEvents(host.page)).length > 0, 5_000, 'the closing event');
    expect(await recordedEvents(host.page)).toEqual([
      { event: 'velmora://window-closing', payload: null, visibility: 'visible' },
    ]);
    expect(await invokeFromPage(host.page, 'app_version')).toEqual({ value: '0.2.56' });
  });

  it('hands a link from a second start to the running window, which shows again', async () => {
    const before = (await recordedEvents(host.page)).length;
    expect(await startAgain(['velmora://invite/abc'])).toBe(0);
    await waitForWindow(MAIN_WINDOW_TITLE, 5_000);
    await waitUntil(async () => (await eventsAfter(before)).length >= 2, 5_000, 'the hand-over events');
    expect(await eventsAfter(before)).toEqual([
      { event: 'velmora://open-url', payload: ['velmora://invite/abc'], visibility: expect.any(String) },
      { event: 'deep-link', payload: 'velmora://invite/abc', visibility: expect.any(String) },
    ]);
    expect(await invokeFromPage(host.page, 'deep_links_current')).toEqual({
      value: ['velmora://invite/abc'],
    });
  });

  it('only brings the window back on a second start without arguments', async () => {
    await hideByClosing();
    const before = (await recordedEvents(host.page)).length;
    expect(await startAgain([])).toBe(0);
    await waitForWindow(MAIN_WINDOW_TITLE, 5_000);
    expect(await eventsAfter(before)).toEqual([]);
  });

  it('takes a link the desktop opens through the scheme the build declares', async () => {
    // The build's desktop entry in throw-away user folders, chosen for the scheme the way
    // "xdg-mime default" chooses it.
    const userDir = mkdtempSync(join(tmpdir(), 'velmora-desktop-entry-'));
    try {
      const entry = 'ru.velmora.desktop.desktop';
      mkdirSync(join(userDir, 'data/applications'), { recursive: true });
      copyFileSync(join(dirname(HOST_BINARY), entry), join(userDir, 'data/applications', entry));
      mkdirSync(join(userDir, 'config'));
      writeFileSync(
        join(userDir, 'config/mimeapps.list'),
        `[Default Applications]\nx-scheme-handler/velmora=${entry}\n`,
      );
      const before = (await recordedEvents(host.page)).length;
      await promisify(execFile)('gio', ['open', 'velmora://invite/from-desktop'], {
        env: {
          ...process.env,
          XDG_DATA_HOME: join(userDir, 'data'),
          XDG_CONFIG_HOME: join(userDir, 'config'),
        },
      });
      await waitUntil(async () => (await eventsAfter(before)).length >= 2, 10_000, 'the hand-over events');
      expect((await eventsAfter(before)).map(({ event, payload }) => ({ event, payload }))).toEqual([
        { event: 'velmora://open-url', payload: ['velmora://invite/from-desktop'] },
        { event: 'deep-link', payload: 'velmora://invite/from-desktop' },
      ]);
    } finally {
      rmSync(userDir, { recursive: true, force: true });
    }
  });

  it('delivers a hostile link as plain data without running it', async () => {
    const hostile = 'velmora://x");window.__pwned=1;//\'</script>';
    const before = (await recordedEvents(host.page)).length;
    expect(await startAgain(['--flag', hostile])).toBe(0);
    await waitUntil(async () => (await eventsAfter(before)).length >= 1, 5_000, 'the deep-link event');
    expect(await eventsAfter(before)).toEqual([
      { event: 'deep-link', payload: hostile, visibility: 'visible' },
    ]);
    expect(await host.page.execute('return window.__pwned ?? null')).toBeNull();
  });
});
