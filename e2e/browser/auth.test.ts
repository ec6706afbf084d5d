import type { Page } from 'playwright-core';
import { afterEach, beforeEach, expect, it } from 'vitest';
import { browserPerFile } from '../support/chromium.js';
import { SERVICE_URL } from '../support/service.js';

const browser = browserPerFile();
let page: Page;

beforeEach(async () => {
  page = await browser.context.newPage();
  await page.goto(`${SERVICE_URL}/`);
  await page.evaluate(() => localStorage.clear());
  await page.reload();
});

// A page left open keeps its session alive and could write it back into the storage the next test uses.
afterEach(async () => {
  await Promise.all(browser.context.pages().map((open) => open.close()));
});

const PASSWORD = 'first-password-1';

function uniqueEmail(): string {
  return `user-${Date.now()}-${Math.floor(Math.random() * 1e6)}@example.ru`;
}

const field = (placeholder: string) => page.getByPlaceholder(placeholder, { exact: true });
const submitButton = () => page.locator('.auth-panel .primary-button');
const banner = () => page.locator('.auth-panel .notice.is-error');

/** Waits for the shell to settle on `screen` (the root's data-screen attribute). */
async function waitForScreen(...screens: string[]): Promise<string> {
  const selector = screens.map((screen) => `.app-root[data-screen="${screen}"]`).join(', ');
  await page.locator(selector).waitFor({ state: 'attached', timeout: 15_000 });
  return (await page.locator('.app-root').getAttribute('data-screen')) ?? '';
}

/** Registers through the screen and confirms the e-mail with the code the screen shows. */
async function registerAndVerify(email: string): Promise<void> {
  await waitForScreen('sign-in');
  await page.getByRole('button', { name: 'Регистрация' }).click();
  await field('username').fill('anna');
  await field('email').fill(email);
  await field('пароль').fill(PASSWORD);
  await page.getByRole('checkbox', { name: /Принимаю/ }).check();
  await page.getByRole('checkbox', { name: /16 лет/ }).check();
  await submitButton().click();

  const notice = page.locator('.auth-panel .notice', { hasText: 'Dev-код: ' });
  const code = ((await notice.textContent()) ?? '').replace('Dev-код: ', '').trim();
  expect(code).toMatch(/^\S+$/);
  await field('код подтверждения').fill(code);
  await field('код подтверждения').press('Enter');
}

/** A fresh account whose session the page then forgets, back on the sign-in screen; its e-mail. */
async function registeredAndSignedOut(): Promise<string> {
  const email = uniqueEmail();
  await registerAndVerify(email);
  await waitForScreen('first-run', 'main');
  await page.evaluate(() => localStorage.removeItem('velmora_session'));
  await page.reload();
  await waitForScreen('sign-in');
  return email;
}

async function signInThroughScreen(email: string, password: string): Promise<void> {
  await field('email').fill(email);
  await field('пароль').fill(password);
  await field('пароль').press('Enter');
}

it('registers, confirms the e-mail, stays signed in across a reload and signs out', async () => {
  const email = uniqueEmail();
  await registerAndVerify(email);

  expect(await waitForScreen('first-run', 'main')).toBe('first-run');
  const storedSession = () =>
    page.evaluate(
      () => JSON.parse(localStorage.getItem('velmora_session') ?? 'null') as { refreshToken: string } | null,
    );
  const before = await storedSession();
  expect(before).toMatchObject({ accessToken: expect.any(String), refreshToken: expect.any(String) });

  // A restart keeps the session and refreshes it once.
  await page.reload();
  const rotated = async () => {
    const refreshToken = (await storedSession())?.refreshToken;
    return typeof refreshToken === 'string' && refreshToken !== before?.refreshToken;
  };
  await expect.poll(rotated).toBe(true);
  expect(await waitForScreen('first-run', 'main')).toBe('first-run');

  await page.evaluate(() => localStorage.setItem('velmora_theme', 'dark'));
  await page.locator('.first-run-screen').getByRole('button', { name: 'Выйти' }).click();
  await waitForScreen('sign-in');
  expect(await page.evaluate(() => localStorage.getItem('velmora_session'))).toBeNull();
  expect(await page.evaluate(() => localStorage.getItem('velmora_theme'))).toBe('dark');
  expect(await banner().count()).toBe(0);
});

it("shows the service's message for a wrong password and keeps the fields", async () => {
  const email = await registeredAndSignedOut();

  await signInThroughScreen(email, 'not-the-password');
  await expect.poll(() => banner().textContent()).toBe('Неверный e-mail или пароль');
  expect(await field('email').inputValue()).toBe(email);
  expect(await page.locator('.app-root').getAttribute('data-screen')).toBe('sign-in');
});

it('resets a forgotten password and signs in with the new one', async () => {
  const email = await registeredAndSignedOut();

  await page.getByRole('button', { name: 'Восстановить пароль' }).click();
  await field('email').fill(email);
  await submitButton().click();
  const notice = page.locator('.auth-panel .notice', { hasText: 'Dev-token: ' });
  const token = ((await notice.textContent()) ?? '').replace('Dev-token: ', '').trim();
  await field('token восстановления').fill(token);
  await field('новый пароль').fill('second-password-2');
  await submitButton().click();

  await expect.poll(() => banner().textContent()).toBe('Пароль обновлен. Войдите с новым паролем.');
  expect(await submitButton().textContent()).toBe('Вход');
  expect(await field('пароль').inputValue()).toBe('');

  await signInThroughScreen(email, PASSWORD);
  await expect.poll(() => banner().textContent()).toBe('Неверный e-mail или пароль');
  await signInThroughScreen(email, 'second-password-2');
  expect(await waitForScreen('first-run', 'main')).toBe('first-run');
});
