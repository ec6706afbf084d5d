import { type ChildProcess, spawn } from 'node:child_process';
import { copyFileSync, mkdtempSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, beforeAll, expect, it } from 'vitest';
import {
  type HostUnderTest,
  MAIN_WINDOW_TITLE,
  removeLeftovers,
  startHost,
  waitForWindow,
} from '../support/host.js';
import { callService, registerPerson, storedSession } from '../support/people.js';
import { clickTrayItem } from './desktop.js';

// A game the user starts is found among the running programs and shown in the account bar. The
// "game" is a copy of sleep under a known executable name, capitalised as such files often are.

let host: HostUnderTest;
let game: ChildProcess;
let gameDir: string;

beforeAll(async () => {
  gameDir = mkdtempSync(join(tmpdir(), 'velmora-game-'));
  const executable = join(gameDir, 'CS2.exe');
  copyFileSync('/bin/sleep', executable);
  game = spawn(executable, ['600'], { stdio: 'ignore' });
  const gamer = await registerPerson('gamer');
  const server = await callService<{ id: string }>('/servers', {
    token: gamer.token,
    body: { name: 'Игровая' },
  });
  host = await startHost();
  await waitForWindow(MAIN_WINDOW_TITLE);
  await host.page.execute(
    `localStorage.setItem('velmora_session', arguments[0]);
     localStorage.setItem('velmora_onboarding_skipped', '1');
     location.reload();
     return null`,
    [storedSession(gamer)],
  );
  // The account bar belongs to a server's channel panel; the start-up load opens the home zone.
  const pill = `.server-pill[data-server-id="${server.id}"]`;
  await host.page.waitFor(`return document.querySelector('${pill}') !== null`, 30_000);
  await host.page.click(pill);
});

afterAll(async () => {
  game?.kill();
  await host?.stop();
  if (gameDir) removeLeftovers(gameDir);
});

it('shows the running game in the account bar, with the cover the service answers', async () => {
  const shown = await host.page.waitFor<string>(
    'return document.querySelector(".account-bar .account-game-text")?.textContent',
    30_000,
  );
  expect(shown).toBe('Играет Counter-Strike 2');
  const cover = await host.page.execute<string | null>(
    'return document.querySelector(".account-bar .account-game img")?.getAttribute("src") ?? null',
  );
  expect(cover).toMatch(/\/games\/covers\/[a-z0-9]+\.svg$/);
});

it('takes the status chosen in the tray into the account bar and keeps it', async () => {
  await clickTrayItem('Статус: не беспокоить');
  const dot = await host.page.waitFor<string>(
    `const dot = document.querySelector(".account-bar .account-status-dot");
     return dot?.classList.contains("is-dnd") && dot.className`,
  );
  expect(dot).toContain('is-dnd');
  expect(await host.page.execute('return localStorage.getItem("velmora_presence_status")')).toBe('dnd');
});
