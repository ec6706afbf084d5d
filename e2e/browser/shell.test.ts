import { afterAll, beforeAll, expect, it } from 'vitest';
import { type ChromiumSession, launchChromium } from '../support/chromium.js';
import { SERVICE_URL } from '../support/service.js';

let browser: ChromiumSession;

beforeAll(async () => {
  browser = await launchChromium();
});

afterAll(() => browser.close());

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

it('shows the sign-in screen in the light theme when nobody is signed in', async () => {
  const page = await browser.context.newPage();
  await page.goto(`${SERVICE_URL}/`);
  await page.locator('.app-root[data-screen="sign-in"] .auth-screen').waitFor();
  expect(await page.getAttribute('html', 'data-theme')).toBe('light');
  const background = await page.evaluate(() =>
    getComputedStyle(document.documentElement).getPropertyValue('--app-bg').trim(),
  );
  expect(background).toBe('#f3e6c6');
});
