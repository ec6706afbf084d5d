import type { Page } from 'playwright-core';
import { expect, it } from 'vitest';
import WebSocket from 'ws';
import { browserPerFile } from '../support/chromium.js';
import { openChannelAs, registerPerson, shareServer, type Person } from '../support/people.js';
import { SERVICE_URL } from '../support/service.js';

// The status picker of the account menu, the account bar's status line and the automatic idle, as
// another member of the server hears them through the gateway.

const browser = browserPerFile();

const POLL = { timeout: 15_000 };

interface HeardPresence {
  user_id: string;
  activity_name: string | null;
  streaming: boolean;
  status?: string;
}

/** A gateway connection of another member that keeps the presence updates it hears. */
async function listenAs(person: Person): Promise<{ heard: HeardPresence[]; close(): void }> {
  const socket = new WebSocket(`${SERVICE_URL.replace('http', 'ws')}/ws?token=${person.token}`);
  const heard: HeardPresence[] = [];
  socket.on('message', (data) => {
    const frame = JSON.parse(String(data)) as { op: string; d: HeardPresence };
    if (frame.op === 'presence.update') heard.push(frame.d);
  });
  await new Promise((opened, failed) => socket.once('open', opened).once('error', failed));
  return { heard, close: () => socket.close() };
}

const statusLine = (page: Page) => page.locator('.account-bar .account-sub-status').textContent();
const statusDot = (page: Page) => page.locator('.account-bar .account-status-dot').getAttribute('class');

it('takes a status from the account menu, turns idle after ten minutes without input and back on a move', async () => {
  const [anna, boris] = await Promise.all([registerPerson('anna'), registerPerson('boris')]);
  const shared = await shareServer(anna, [boris]);
  const borisHears = await listenAs(boris);
  const page = await openChannelAs(browser, anna, shared, (fresh) => fresh.clock.install());
  // A token replaced at start-up sends the same presence again; only the changes matter here.
  const heardStatuses = () =>
    borisHears.heard
      .filter((d) => d.user_id === anna.userId)
      .map((d) => d.status)
      .filter((status, index, all) => index === 0 || status !== all[index - 1]);
  try {
    await expect.poll(() => statusLine(page), POLL).toMatch(/^#\d+ · В сети$/);
    await expect.poll(heardStatuses, POLL).toEqual(['online']);

    await page.locator('.account-bar .account-identity').click();
    const picker = page.locator('.account-status-pop .presence-switcher');
    expect(await picker.getAttribute('aria-label')).toBe('Статус пользователя');
    expect(
      await picker.locator('button').evaluateAll((buttons) => buttons.map((b) => b.getAttribute('title'))),
    ).toEqual(['Онлайн', 'Отошел', 'Не беспокоить', 'Невидимый']);
    await picker.getByRole('button', { name: 'Не беспокоить' }).click();
    await expect.poll(() => statusLine(page), POLL).toMatch(/ · Не беспокоить$/);
    expect(await statusDot(page)).toContain('is-dnd');
    expect(await page.evaluate(() => localStorage.getItem('velmora_presence_status'))).toBe('dnd');
    await expect.poll(heardStatuses, POLL).toEqual(['online', 'dnd']);

    // "dnd" is the user's own choice: ten quiet minutes leave it alone.
    await page.clock.fastForward('11:00');
    await page.clock.fastForward('00:31');
    expect(await statusLine(page)).toMatch(/ · Не беспокоить$/);

    await page.locator('.account-bar .account-identity').click();
    await page.locator('.presence-switcher').getByRole('button', { name: 'Онлайн' }).click();
    await expect.poll(heardStatuses, POLL).toEqual(['online', 'dnd', 'online']);
    await page.clock.fastForward('09:30');
    expect(await statusLine(page)).toMatch(/ · В сети$/);
    await page.clock.fastForward('01:01');
    await expect.poll(() => statusLine(page), POLL).toMatch(/ · Отошёл$/);
    expect(await statusDot(page)).toContain('is-idle');
    await expect.poll(heardStatuses, POLL).toEqual(['online', 'dnd', 'online', 'idle']);

    await page.mouse.move(200, 200);
    await page.mouse.move(240, 260);
    await expect.poll(() => statusLine(page), POLL).toMatch(/ · В сети$/);
    await expect.poll(heardStatuses, POLL).toEqual(['online', 'dnd', 'online', 'idle', 'online']);
    expect(borisHears.heard.every((d) => d.activity_name === null && !d.streaming)).toBe(true);
  } finally {
    borisHears.close();
  }
}, 120_000);
