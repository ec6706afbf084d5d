import type { Locator, Page } from 'playwright-core';
import { expect, it } from 'vitest';
import { browserPerFile } from '../support/chromium.js';
import { callService, registerPerson, shareServer } from '../support/people.js';
import { openAppWithStorage } from '../support/storage.js';

// One path through the client with the keyboard alone: no click, no pointer, only keys.

const browser = browserPerFile();

const MOST_PRESSES = 80;

/** Presses `key` until `target` has focus; fails when it is never reached. */
async function pressUntilFocused(page: Page, key: string, target: Locator): Promise<void> {
  for (let presses = 0; presses < MOST_PRESSES; presses++) {
    if (await target.evaluate((element) => element === document.activeElement).catch(() => false)) return;
    await page.keyboard.press(key);
  }
  throw new Error(`${key} never reached ${target.toString()}`);
}

const isFocused = (target: Locator): Promise<boolean> =>
  target.evaluate((element) => element === document.activeElement);

it('signs in, opens a server and a channel, sends a message, reacts to it and opens and closes the settings', async () => {
  const person = await registerPerson('klava');
  const shared = await shareServer(person, []);
  await callService(`/servers/${shared.serverId}/channels`, {
    token: person.token,
    body: { name: 'второй', channel_type: 'text' },
  });
  const page = await browser.context.newPage();
  await openAppWithStorage(page, {});

  const email = page.getByPlaceholder('email', { exact: true });
  await email.waitFor({ timeout: 15_000 });
  await pressUntilFocused(page, 'Tab', email);
  await page.keyboard.type(person.email);
  await pressUntilFocused(page, 'Tab', page.getByPlaceholder('пароль', { exact: true }));
  await page.keyboard.type(person.password);
  await page.keyboard.press('Enter');

  const pill = page.locator(`.server-pill[data-server-id="${shared.serverId}"]`);
  await pill.waitFor({ timeout: 15_000 });
  await pressUntilFocused(page, 'Tab', pill);
  // Where focus is shows: the ring is drawn around the focused control.
  expect(await pill.evaluate((element) => getComputedStyle(element).outlineStyle)).toBe('solid');
  await page.keyboard.press('Enter');
  const channel = page.locator('.channel-list').getByRole('button', { name: 'второй' });
  await pressUntilFocused(page, 'Tab', channel);
  await page.keyboard.press('Enter');
  await expect.poll(() => page.locator('.channel-header-name').textContent()).toContain('второй');

  const composer = page.getByRole('textbox', { name: 'Сообщение' });
  await pressUntilFocused(page, 'Tab', composer);
  await page.keyboard.type('набрано с клавиатуры');
  await page.keyboard.press('Enter');
  const row = page.locator('.message-row', { hasText: 'набрано с клавиатуры' });
  await row.waitFor({ timeout: 10_000 });

  const actions = row.getByRole('button', { name: 'Действия с сообщением' });
  await pressUntilFocused(page, 'Shift+Tab', actions);
  await page.keyboard.press('Enter');
  await pressUntilFocused(page, 'ArrowDown', page.getByRole('menuitem', { name: 'Добавить реакцию' }));
  await page.keyboard.press('Enter');
  const picker = page.getByRole('dialog', { name: 'Добавить реакцию' });
  await picker.waitFor();
  await page.keyboard.type('лайк');
  await pressUntilFocused(page, 'Tab', picker.locator('.emoji-picker-item', { hasText: '👍' }));
  await page.keyboard.press('Enter');
  await row.locator('.reaction-chip.is-active', { hasText: '👍' }).waitFor({ timeout: 10_000 });
  await picker.waitFor({ state: 'detached' });
  expect(await isFocused(actions)).toBe(true);

  const settings = page.locator('.account-bar').getByRole('button', { name: 'Настройки' });
  await pressUntilFocused(page, 'Tab', settings);
  await page.keyboard.press('Enter');
  const overlay = page.getByRole('region', { name: 'Настройки' });
  await overlay.waitFor();
  expect(await overlay.evaluate((element) => element.contains(document.activeElement))).toBe(true);
  await page.keyboard.press('Escape');
  await overlay.waitFor({ state: 'detached' });
  expect(await isFocused(settings)).toBe(true);
}, 120_000);
