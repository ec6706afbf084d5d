import { readFileSync } from 'node:fs';
import type { Page } from 'playwright-core';
import { expect, it } from 'vitest';
import { browserPerFile } from '../support/chromium.js';
import { rowWithText } from '../support/messageList.js';
import { callService, openChannelAs, postMessage, registerPerson, shareServer } from '../support/people.js';

// The channel header against the local service: the owner's topic, the pins count, search, the
// inbox's mentions, the export file, zoom, focus mode and the shortcuts.

const browser = browserPerFile();

async function chooseFromMenu(page: Page, entry: string): Promise<void> {
  await page.locator('.channel-header').getByRole('button', { name: 'Ещё' }).click();
  await page.getByRole('menu', { name: 'Меню канала' }).getByRole('menuitem', { name: entry }).click();
}

it('the owner sets a topic, and the header counts pins and finds messages', async () => {
  const [anna, boris] = await Promise.all([registerPerson('anna'), registerPerson('boris')]);
  const shared = await shareServer(anna, [boris]);
  const pinned = await postMessage(boris, shared.channelId, 'кот спит на клавиатуре');
  await postMessage(anna, shared.channelId, 'кот ест');
  await callService(`/channels/${shared.channelId}/messages/${pinned}/pin`, {
    method: 'PUT',
    token: anna.token,
  });
  const page = await openChannelAs(browser, anna, shared);

  const header = page.locator('.channel-header');
  await header.locator('.connection-dot.is-online').waitFor({ timeout: 15_000 });
  const pins = header.getByRole('button', { name: 'Закрепленные сообщения' });
  await expect.poll(() => pins.textContent()).toBe('1');
  await pins.click();
  await page.locator('.pins-panel .pin-row', { hasText: 'кот спит' }).waitFor();

  await header.getByRole('button', { name: 'Добавить тему канала' }).click();
  const topicDialog = page.getByRole('dialog', { name: 'Тема канала' });
  await topicDialog.getByRole('textbox').fill('  о **котах**  ');
  await topicDialog.getByRole('button', { name: 'Сохранить' }).click();
  await topicDialog.waitFor({ state: 'detached' });
  const banner = page.locator('.channel-topic-banner');
  expect(await banner.locator('strong').textContent()).toBe('котах');
  await header.getByRole('button', { name: 'Изменить тему канала' }).waitFor();
  const stored = await callService<{ id: string; topic: string | null }[]>(
    `/servers/${shared.serverId}/channels`,
    {
      token: boris.token,
    },
  );
  expect(stored.find((channel) => channel.id === shared.channelId)?.topic).toBe('о **котах**');

  await header.getByRole('button', { name: 'Поиск по сообщениям' }).click();
  const search = page.getByRole('dialog', { name: 'Поиск по сообщениям' });
  await search.getByRole('searchbox').fill('кот from:boris');
  const results = search.locator('.message-result');
  await expect.poll(() => results.count()).toBe(1);
  expect(await results.locator('.message-result-author').textContent()).toBe('boris');
  await results.click();
  await search.waitFor({ state: 'detached' });
  await rowWithText(page, 'кот спит').and(page.locator('.is-highlighted')).waitFor();
});

it('the inbox lists a mention, the export saves the history, zoom and focus mode apply, Ctrl+/ shows the keys', async () => {
  const [anna, boris] = await Promise.all([registerPerson('anna'), registerPerson('boris')]);
  const shared = await shareServer(anna, [boris]);
  await postMessage(anna, shared.channelId, 'всем привет');
  await postMessage(boris, shared.channelId, `<@${anna.userId}> глянь`);
  const page = await openChannelAs(browser, anna, shared);
  await rowWithText(page, 'глянь').waitFor({ timeout: 10_000 });

  await chooseFromMenu(page, 'Входящие');
  const inbox = page.getByRole('dialog', { name: 'Входящие' });
  await inbox.getByRole('tab', { name: 'Упоминания (1)' }).click();
  expect(await inbox.locator('.message-result-author').textContent()).toBe('boris');
  await inbox.locator('.message-result').click();
  await inbox.waitFor({ state: 'detached' });

  const [download] = await Promise.all([
    page.waitForEvent('download'),
    chooseFromMenu(page, 'Экспорт канала'),
  ]);
  const today = new Date().toISOString().slice(0, 10);
  expect(download.suggestedFilename()).toBe(`velmora-${await channelName(page)}-${today}.md`);
  const text = readFileSync((await download.path())!, 'utf8');
  expect(text).toMatch(/^# .+\n\nExported from Velmora on \d{4}-\d{2}-\d{2}T[\d:.]+Z\n\n## /);
  expect(text).toMatch(/\n## anna - [\d-]+T[\d:.]+Z\n\nвсем привет\n/);
  expect(text).toContain(`## ${boris.userId} - `);
  expect(text).toContain(`<@${anna.userId}> глянь\n`);

  const fontSize = () => page.locator('.message-list').evaluate((list) => getComputedStyle(list).fontSize);
  const before = await fontSize();
  await chooseFromMenu(page, 'Увеличить чат');
  await expect.poll(fontSize).not.toBe(before);
  expect(await page.evaluate(() => localStorage.getItem('velmora_chat_zoom'))).toBe('1.05');

  await chooseFromMenu(page, 'Режим фокуса');
  await page.locator('.channel-panel').waitFor({ state: 'detached' });
  expect(await page.evaluate(() => localStorage.getItem('velmora_focus_mode'))).toBe('1');
  await chooseFromMenu(page, 'Показать панели');
  await page.locator('.channel-panel').waitFor();

  await page.keyboard.press('Control+Slash');
  const shortcuts = page.getByRole('dialog', { name: 'Горячие клавиши' });
  await shortcuts.waitFor();
  expect(await shortcuts.locator('.shortcut-row').count()).toBe(10);
  await page.keyboard.press('Escape');
  await shortcuts.waitFor({ state: 'detached' });
});

async function channelName(page: Page): Promise<string> {
  return (await page.locator('.channel-header-name').getAttribute('title')) ?? '';
}
