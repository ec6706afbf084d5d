import type { Page } from 'playwright-core';
import { beforeEach, expect, it } from 'vitest';
import { browserPerFile } from '../support/chromium.js';
import { registerPerson, signedInStorage } from '../support/people.js';
import { openAppWithStorage } from '../support/storage.js';

const browser = browserPerFile();
let page: Page;

/** A fresh confirmed account, signed in by storing its session the way the client keeps it. */
async function signInFreshUser(): Promise<void> {
  await openAppWithStorage(page, signedInStorage(await registerPerson('owner')));
}

beforeEach(async () => {
  page = await browser.context.newPage();
  await signInFreshUser();
  await page.locator('.server-rail').waitFor({ timeout: 15_000 });
});

const rail = () => page.locator('.server-rail');
const pill = (name: string) => rail().getByRole('button', { name, exact: true });
const dialog = (title: string) => page.getByRole('dialog', { name: title });

async function createServerFromRail(name: string): Promise<void> {
  await rail().getByRole('button', { name: 'Создать сервер' }).click();
  const prompt = dialog('Создать сервер');
  await prompt.getByLabel('Название сервера').fill(name);
  await prompt.getByRole('button', { name: 'Создать' }).click();
  await pill(name).waitFor();
}

it('creates a server, edits its profile and roles, and finds everything kept after a reload', async () => {
  await createServerFromRail('Черновик');
  await pill('Черновик').click();
  await expect.poll(() => pill('Черновик').getAttribute('class')).toContain('is-active');

  await page.getByRole('button', { name: 'Профиль сервера' }).click();
  const profile = dialog('Профиль сервера');
  await profile.getByLabel('Название сервера').fill('Клуб Велмора');
  await profile.getByLabel('ID сервера').fill('  Velmora-Club ');
  await expect.poll(() => profile.locator('.field-hint b').first().textContent()).toBe('velmora-club');
  await profile.getByRole('button', { name: 'Сохранить' }).click();
  await profile.waitFor({ state: 'detached' });
  await pill('Клуб Велмора').waitFor();

  await page.getByRole('button', { name: 'Роли сервера' }).click();
  const roles = dialog('Роли сервера');
  await roles.getByRole('button', { name: 'Создать роль' }).click();
  const row = roles.locator('.role-row').first();
  await expect.poll(() => row.locator('.role-name-input').inputValue()).toBe('новая роль');
  await row.locator('.role-name-input').fill('Модератор');
  await row.locator('.role-name-input').press('Enter');
  await row.locator('input[type=color]').fill('#ff0000');
  await expect.poll(() => row.locator('.role-color-dot').getAttribute('style')).toContain('rgb(255, 0, 0)');
  expect(
    await roles
      .locator('.role-name-input')
      .evaluateAll((inputs) => inputs.map((input) => (input as HTMLInputElement).value)),
  ).not.toContain('@everyone');
  await roles.getByRole('button', { name: 'Закрыть' }).click();

  await page.reload();
  // A start-up with servers lands in the home zone; the server's own panel needs its pill.
  await pill('Клуб Велмора').click({ timeout: 15_000 });
  await page.getByRole('button', { name: 'Профиль сервера' }).click();
  expect(await dialog('Профиль сервера').getByLabel('ID сервера').inputValue()).toBe('velmora-club');
  await dialog('Профиль сервера').getByRole('button', { name: 'Закрыть' }).click();
  await page.getByRole('button', { name: 'Роли сервера' }).click();
  const keptRow = dialog('Роли сервера').locator('.role-row');
  await expect.poll(() => keptRow.locator('.role-name-input').inputValue()).toBe('Модератор');
  expect(await keptRow.locator('input[type=color]').inputValue()).toBe('#ff0000');
});

it('keeps server folders across a reload', async () => {
  await createServerFromRail('Первый');
  await createServerFromRail('Второй');
  await pill('Второй').click({ button: 'right' });
  await page.getByRole('menuitem', { name: 'Новая папка' }).click();
  await pill('Первый').click({ button: 'right' });
  await page.getByRole('menuitem', { name: 'В папку: Папка' }).click();
  const folder = rail().locator('.server-folder');
  await expect.poll(() => folder.locator('.server-folder-members .server-pill').count()).toBe(2);
  await folder.locator('.folder-pill').click();

  await page.reload();
  await rail().locator('.folder-pill').waitFor({ timeout: 15_000 });
  expect(await rail().locator('.folder-pill').getAttribute('title')).toBe('Папка — 2 серв.');
  expect(await rail().locator('.server-folder-members').count()).toBe(0);
  expect(await rail().locator('.folder-pill .folder-preview-face').allTextContents()).toEqual(['П', 'В']);
});
