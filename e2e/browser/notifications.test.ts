import type { Page } from 'playwright-core';
import { expect, it } from 'vitest';
import { browserPerFile } from '../support/chromium.js';
import { callService, openChannelAs, postMessage, registerPerson, shareServer } from '../support/people.js';

// A message in a channel the reader is not looking at marks that channel unread and sounds; a
// mention adds its count to the channel row, the server pill and the page title.

const readerBrowser = browserPerFile();

const POLL = { timeout: 15_000 };

/** Records the path of every sound the page starts, and asks for notifications of every message. */
async function listenForSounds(page: Page): Promise<void> {
  await page.addInitScript(() => {
    const record = window as unknown as { playedSounds: string[] };
    record.playedSounds = [];
    const play = HTMLMediaElement.prototype.play;
    HTMLMediaElement.prototype.play = function (this: HTMLMediaElement) {
      record.playedSounds.push(new URL(this.src).pathname);
      return play.call(this);
    };
    if (location.pathname === '/') localStorage.setItem('velmora_notification_mode', 'all');
  });
}

const playedSounds = (page: Page) =>
  page.evaluate(() => (window as unknown as { playedSounds: string[] }).playedSounds);

it('marks another channel unread, plays the sound, and counts a mention everywhere it shows', async () => {
  const [anna, boris] = await Promise.all([registerPerson('anna'), registerPerson('boris')]);
  const shared = await shareServer(anna, [boris]);
  const news = await callService<{ id: string }>(`/servers/${shared.serverId}/channels`, {
    token: anna.token,
    body: { name: 'новости', channel_type: 'text' },
  });
  const page = await openChannelAs(readerBrowser, boris, shared, listenForSounds);
  const newsRow = page.locator(`.channel-row[data-channel-id="${news.id}"]`);
  await newsRow.waitFor(POLL);
  expect(await newsRow.getAttribute('class')).not.toContain('is-unread');

  const post = (content: string) => postMessage(anna, news.id, content);

  await post('свежие новости');
  await expect.poll(() => newsRow.getAttribute('class'), POLL).toContain('is-unread');
  await expect.poll(() => newsRow.getByLabel('Непрочитано').count(), POLL).toBe(1);
  await expect.poll(() => playedSounds(page), POLL).toEqual(['/sounds/message.wav']);

  await post(`<@${boris.userId}> глянь`);
  await expect.poll(() => newsRow.locator('b').textContent(), POLL).toBe('1');
  const pill = page.locator(`.server-pill[data-server-id="${shared.serverId}"]`);
  await expect.poll(() => pill.locator('b').textContent(), POLL).toBe('1');
  await expect.poll(() => page.title(), POLL).toBe('(1) Velmora');
  expect(await playedSounds(page)).toEqual(['/sounds/message.wav', '/sounds/mention.wav']);

  await newsRow.getByRole('button').first().click();
  await expect.poll(() => newsRow.getAttribute('class'), POLL).not.toContain('is-unread');
});
