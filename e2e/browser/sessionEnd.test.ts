import type { Page } from 'playwright-core';
import { afterEach, expect, it } from 'vitest';
import { browsersPerFile, type ChromiumSession } from '../support/chromium.js';
import { callService, type Person, registerPerson, signedInStorage } from '../support/people.js';
import { openAppWithStorage } from '../support/storage.js';

// One person on two devices: what one device does to the account's sessions reaches the other.
// Two pages start per test, which a loaded machine stretches past the usual time limit.
const devices = browsersPerFile('first', 'second');

afterEach(async () => {
  const open = [devices.first, devices.second].flatMap((device) => device.context.pages());
  await Promise.all(open.map((page) => page.close()));
});

async function signedInPage(device: ChromiumSession, person: Person): Promise<Page> {
  const page = await device.context.newPage();
  await openAppWithStorage(page, signedInStorage(person));
  await page.locator('.account-bar').getByText(person.username).waitFor({ timeout: 15_000 });
  return page;
}

/** The same person signed in once more, as a second device does: a session of its own. */
async function secondSignIn(person: Person): Promise<Person> {
  const tokens = await callService<{ access_token: string; refresh_token: string }>('/auth/login', {
    body: { email: person.email, password: person.password },
  });
  return { ...person, token: tokens.access_token, refreshToken: tokens.refresh_token };
}

async function openSettingsTab(page: Page, tab: string): Promise<void> {
  await page.locator('.account-bar').getByRole('button', { name: 'Настройки' }).click();
  await page.locator('.settings-overlay-nav').getByRole('button', { name: tab }).click();
}

const endings = [
  {
    name: '"Завершить остальные сессии"',
    async end(page: Page) {
      await openSettingsTab(page, 'Безопасность');
      await page.getByRole('button', { name: 'Завершить остальные сессии' }).click();
    },
  },
  {
    name: 'a password change',
    async end(page: Page, person: Person) {
      await openSettingsTab(page, 'Аккаунт');
      await page.getByLabel('Текущий пароль').fill(person.password);
      await page.getByLabel('Новый пароль').fill('another-password-2');
      await page.getByRole('button', { name: 'Сменить пароль' }).click();
      await page.getByText('Пароль изменён').waitFor();
    },
  },
];

it.each(endings)(
  '$name on one device takes the other to the sign-in screen',
  async ({ end }) => {
    const person = await registerPerson('devices');
    const first = await signedInPage(devices.first, person);
    const second = await signedInPage(devices.second, await secondSignIn(person));

    await end(first, person);

    await second.locator('.app-root[data-screen="sign-in"]').waitFor({ timeout: 15_000 });
    expect(await second.locator('.auth-panel .notice.is-error').textContent()).toBe(
      'Сессия истекла — войдите заново',
    );
    expect(await second.evaluate(() => localStorage.getItem('velmora_session'))).toBeNull();
    // The device that acted keeps its session.
    expect(await first.locator('.app-root').getAttribute('data-screen')).toBe('main');
  },
  60_000,
);
