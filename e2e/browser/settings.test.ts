import { mkdirSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import type { Page } from 'playwright-core';
import { afterAll, afterEach, expect, inject, it } from 'vitest';
import { browserPerFile } from '../support/chromium.js';
import { buyCosmetic, callService, type Person, registerPerson, signedInStorage } from '../support/people.js';
import { openAppWithStorage } from '../support/storage.js';

const browser = browserPerFile();
const manifestPath = join(inject('serviceDataDir'), 'updates', 'latest.json');

afterAll(async () => {
  rmSync(manifestPath, { force: true });
});

afterEach(async () => {
  await Promise.all(browser.context.pages().map((page) => page.close()));
});

async function signedInPage(person: Person): Promise<Page> {
  const page = await browser.context.newPage();
  await openAppWithStorage(page, signedInStorage(person));
  await page.locator('.account-bar').getByText(person.username).waitFor({ timeout: 15_000 });
  return page;
}

async function openSettings(page: Page, tab?: string): Promise<void> {
  await page.locator('.account-bar').getByRole('button', { name: 'Настройки' }).click();
  await page.locator('.settings-overlay').waitFor();
  if (tab) await page.locator('.settings-overlay-nav').getByRole('button', { name: tab }).click();
}

async function accountMenu(page: Page, item: string): Promise<void> {
  await page.locator('.account-identity').click();
  await page.locator('.account-status-pop').getByRole('button', { name: item, exact: true }).click();
}

it('edits the account from the settings, which open on the account tab every time', async () => {
  const person = await registerPerson('settings');
  const page = await signedInPage(person);
  await openSettings(page, 'Уведомления');
  await page.getByTitle('Закрыть настройки').click();
  await openSettings(page);
  expect(await page.locator('.settings-tab.is-active').textContent()).toBe('Аккаунт');

  const form = page.locator('form.account-form');
  const tag = form.getByLabel('Ваш ID · тег (цифры, любой длины)');
  await tag.fill('');
  await tag.pressSequentially('7a-b3');
  expect(await tag.inputValue()).toBe('73');
  await tag.fill('');
  await form.getByRole('button', { name: 'Сохранить' }).click();
  await form.getByText('Тег должен состоять только из цифр (от 1 до 32)').waitFor();

  await form.getByLabel('Имя пользователя').fill('   ');
  expect(await form.getByRole('button', { name: 'Сохранить' }).isDisabled()).toBe(true);

  await form.getByLabel('Имя пользователя').fill('  settings2 ');
  await tag.fill('7301');
  await form.getByRole('button', { name: 'Сохранить' }).click();
  await form.locator('.notice.is-success').getByText('Профиль сохранён').waitFor();
  const me = await callService<{ username: string; discriminator: string }>('/users/@me', {
    token: person.token,
  });
  expect(me).toMatchObject({ username: 'settings2', discriminator: '7301' });
  await page.getByTitle('Закрыть настройки').click();
  await page.locator('.account-bar').getByText('#7301').waitFor();
});

it('keeps the support ticket on this machine and shows it at once after a restart', async () => {
  const person = await registerPerson('support');
  const page = await signedInPage(person);
  await openSettings(page, 'Поддержка');
  const card = page.locator('.support-card');
  await card.getByLabel('Категория').selectOption('billing');
  await card.getByPlaceholder('Тема обращения').fill('Не прошёл платёж');
  await card.getByPlaceholder('Опишите проблему').fill('Списали дважды');
  await card.getByRole('button', { name: 'Создать обращение' }).click();
  await card.locator('.support-message').getByText('Списали дважды').waitFor();

  await page.reload();
  await page.locator('.account-bar').getByText(person.username).waitFor({ timeout: 15_000 });
  await openSettings(page, 'Поддержка');
  await card.locator('.support-thread').getByText('Не прошёл платёж').waitFor();
  await card.getByPlaceholder('Ответить в обращение').fill('Жду ответа');
  await card.getByRole('button', { name: 'Отправить' }).click();
  await card.locator('.support-message').getByText('Жду ответа').waitFor();
  expect((await card.locator('.support-author').allTextContents()).at(-1)).toBe('Вы');
});

it('in a browser, checking for updates only says it needs the installed client', async () => {
  const page = await signedInPage(await registerPerson('updates'));
  await openSettings(page, 'Профиль');
  await page.getByRole('button', { name: 'Проверить обновления' }).click();
  await page
    .locator('.settings-overlay-content .notice')
    .getByText('Проверка обновлений доступна только в установленном клиенте')
    .waitFor();
});

it("shows the published notes in the page from the account menu's what's new", async () => {
  mkdirSync(join(manifestPath, '..'), { recursive: true });
  writeFileSync(
    manifestPath,
    JSON.stringify({ version: '0.2.56', notes: 'Быстрее; Надёжнее', platforms: {} }),
  );
  const page = await signedInPage(await registerPerson('whatsnew'));
  await accountMenu(page, 'Что нового');
  const dialog = page.locator('.gallery-backdrop .whats-new');
  // The notes arrive with the manifest, after the dialog has opened.
  await dialog.locator('.whats-new-list li', { hasText: 'Надёжнее' }).waitFor();
  expect(await dialog.locator('.whats-new-list li').allTextContents()).toEqual(['Быстрее', 'Надёжнее']);
  await dialog.getByText('Версия 0.2.56').waitFor();
  await dialog.getByRole('button', { name: 'Понятно' }).click();
  await dialog.waitFor({ state: 'detached' });
});

it('saves the profile dialog with the avatar frame taken off', async () => {
  const person = await registerPerson('frames');
  await buyCosmetic(person, 'frame-1');
  await buyCosmetic(person, 'profile-background-1');
  await callService('/users/@me', {
    method: 'PATCH',
    token: person.token,
    body: {
      avatar_frame_url: '/shop/images/frame-1.svg',
      profile_background_url: '/shop/images/profile-background-1.svg',
    },
  });
  const page = await signedInPage(person);
  await accountMenu(page, 'Профиль');
  const dialog = page.locator('form.profile-edit-dialog');
  await dialog.getByRole('button', { name: 'Убрать рамку' }).click();
  await dialog.getByText('Выберите рамку ниже — она наложится на аватар.').waitFor();
  await dialog.getByRole('button', { name: 'Сохранить' }).click();
  await dialog.getByText('Профиль сохранён').waitFor();
  const me = await callService<Record<string, unknown>>('/users/@me', { token: person.token });
  expect(me.avatar_frame_url || '').toBe('');
  expect(String(me.profile_background_url)).toContain('/shop/images/profile-background-1.svg');
});
