import type { Page } from 'playwright-core';
import { afterEach, expect, it } from 'vitest';
import { browserPerFile } from '../support/chromium.js';
import { registerPerson, storedSession } from '../support/people.js';
import { SERVICE_URL } from '../support/service.js';

const browser = browserPerFile();

// A page left open keeps its session alive and would write it back into the shared storage.
afterEach(async () => {
  await Promise.all(browser.context.pages().map((page) => page.close()));
});

it('mounts the application root when the service serves the web build', async () => {
  const page = await browser.context.newPage();
  const errors: string[] = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(`${SERVICE_URL}/`);
  await page.locator('#root > *').first().waitFor();
  expect(await page.title()).toBe('Velmora');
  expect(await page.getAttribute('html', 'lang')).toBe('ru');
  expect(errors).toEqual([]);
});

/**
 * Opens the application after preparing its storage from a plain page of the same origin, so no
 * running client (with a session of an earlier test) can write into the storage being prepared.
 */
async function pageWithStorage(prepare: (argument: string) => void, argument = ''): Promise<Page> {
  const page = await browser.context.newPage();
  await page.goto(`${SERVICE_URL}/api/v1/client/bootstrap`);
  await page.evaluate(prepare, argument);
  await page.goto(`${SERVICE_URL}/`);
  return page;
}

it('restores a session kept in session storage into the main layout with the stored settings', async () => {
  const session = storedSession(await registerPerson('shell'));
  const page = await pageWithStorage((stored) => {
    localStorage.clear();
    sessionStorage.setItem('velmora_session', stored);
    localStorage.setItem('velmora_onboarding_skipped', '1');
    localStorage.setItem('velmora_theme', 'dark');
    localStorage.setItem('velmora_channel_panel_width', '500');
  }, session);

  await page.locator('.app-shell .account-bar').getByText('shell').waitFor({ timeout: 15_000 });
  expect(await page.getAttribute('html', 'data-theme')).toBe('dark');
  expect(
    await page.locator('.app-shell').evaluate((shell) => (shell as HTMLElement).style.gridTemplateColumns),
  ).toBe('86px 380px 6px minmax(360px, 1fr) 6px 320px');
  const stored = await page.evaluate(() => ({
    local: localStorage.getItem('velmora_session') !== null,
    session: sessionStorage.getItem('velmora_session'),
  }));
  expect(stored).toEqual({ local: true, session: null });
});

it('shows the sign-in screen in the light theme when nobody is signed in', async () => {
  const page = await pageWithStorage(() => localStorage.clear());
  await page.locator('.app-root[data-screen="sign-in"] .auth-screen').waitFor();
  expect(await page.getAttribute('html', 'data-theme')).toBe('light');
  const background = await page.evaluate(() =>
    getComputedStyle(document.documentElement).getPropertyValue('--app-bg').trim(),
  );
  expect(background).toBe('#f3e6c6');
});
