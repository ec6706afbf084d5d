import { readFileSync, realpathSync } from 'node:fs';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import {
  HOST_BINARY,
  type HostUnderTest,
  MAIN_WINDOW_TITLE,
  startHost,
  waitForWindow,
} from '../support/host.js';
import {
  clickTrayItem,
  closeWindowLikeUser,
  isWindowVisible,
  recordEvents,
  recordedEvents,
  startProgram,
  trayIsUp,
  trayMenu,
  waitUntil,
} from './desktop.js';

describe('tray menu', () => {
  let host: HostUnderTest;

  beforeAll(async () => {
    host = await startHost();
    await waitForWindow(MAIN_WINDOW_TITLE);
    await recordEvents(host.page, ['velmora://presence-status']);
  });

  afterAll(() => host?.stop());

  async function hide(): Promise<void> {
    await closeWindowLikeUser(MAIN_WINDOW_TITLE);
    await waitUntil(
      async () => !(await isWindowVisible(MAIN_WINDOW_TITLE)),
      5_000,
      'the main window to hide',
    );
  }

  it('offers the status menu under the identifier velmora-main, titled Velmora, with the program icon', async () => {
    const menu = await trayMenu();
    expect(menu.id).toBe('velmora-main');
    expect(menu.title).toBe('Velmora');
    const icon = readFileSync(join(menu.icon_theme_path, `${menu.icon_name}.png`));
    expect(icon.subarray(0, 8)).toEqual(Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]));
    expect(menu.items.map((item) => (item.type === 'separator' ? '—' : item.label))).toEqual([
      'Показать Velmora',
      '—',
      'Статус: онлайн',
      'Статус: отошел',
      'Статус: не беспокоить',
      'Статус: невидимый',
      '—',
      'Выход',
    ]);
    expect(menu.items.every((item) => item.enabled)).toBe(true);
  });

  it('emits the chosen status while the window is still hidden, then shows it', async () => {
    await hide();
    await clickTrayItem('Статус: не беспокоить');
    await waitForWindow(MAIN_WINDOW_TITLE, 5_000);
    await waitUntil(async () => (await recordedEvents(host.page)).length > 0, 5_000, 'the status event');
    expect(await recordedEvents(host.page)).toEqual([
      { event: 'velmora://presence-status', payload: 'dnd', visibility: 'hidden' },
    ]);
  });

  it('brings the hidden window back with "Показать Velmora" and its page state intact', async () => {
    await host.page.execute('window.__keptState = 42');
    await hide();
    await clickTrayItem('Показать Velmora');
    await waitForWindow(MAIN_WINDOW_TITLE, 5_000);
    expect(await host.page.execute('return window.__keptState')).toBe(42);
    expect(await recordedEvents(host.page)).toHaveLength(1);
  });
});

it('ends the program with status 0 on "Выход"', async () => {
  const program = startProgram(HOST_BINARY);
  try {
    await waitUntil(trayIsUp, 15_000, 'the tray menu');
    await clickTrayItem('Выход');
    expect(await program.exited).toBe(0);
  } finally {
    program.end();
  }
});

it('ends the start with status 101 and the cause when the tray icon cannot be set up', async () => {
  // A cache folder below a file cannot be created, so the tray icon cannot be written.
  const program = startProgram(HOST_BINARY, { XDG_CACHE_HOME: '/dev/null/cache' });
  try {
    expect(await program.exited).toBe(101);
    expect(program.stderr()).toContain(
      'error while running Velmora client: the tray icon could not be written',
    );
  } finally {
    program.end();
  }
});

it('ends the start with status 101 and the cause when the tray library cannot be loaded', async () => {
  // Hidden from this start alone: inside a private mount namespace the library file reads empty.
  const library = realpathSync('/usr/lib/x86_64-linux-gnu/libayatana-appindicator3.so.1');
  const program = startProgram('unshare', {}, [
    ...['--mount', 'sh', '-c', 'mount --bind /dev/null "$0" && exec "$1"'],
    ...[library, HOST_BINARY],
  ]);
  try {
    expect(await program.exited).toBe(101);
    expect(program.stderr()).toContain(
      'error while running Velmora client: the tray library could not be loaded: ',
    );
    expect(program.stderr()).toContain('libayatana-appindicator3.so.1');
  } finally {
    program.end();
  }
});
