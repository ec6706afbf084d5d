import { expect, it } from 'vitest';
import { browserPerFile } from '../support/chromium.js';
import { registerPerson, signedInStorage } from '../support/people.js';
import { openAppWithStorage } from '../support/storage.js';

// Chromium's stand-in devices: a fake microphone that beeps, and permission granted without a prompt.
const browser = browserPerFile(['--use-fake-device-for-media-stream', '--use-fake-ui-for-media-stream']);

it('lists the microphone by name and measures it in the voice settings, until the test stops', async () => {
  const person = await registerPerson('voicecard');
  const page = await browser.context.newPage();
  await openAppWithStorage(page, signedInStorage(person));
  await page.getByRole('button', { name: 'Настройки', exact: true }).click({ timeout: 15_000 });
  await page.locator('.settings-tab', { hasText: 'Голос и видео' }).click();
  const card = page.locator('.voice-settings');

  const microphone = card.getByRole('combobox', { name: 'Микрофон' });
  await expect.poll(() => microphone.locator('option').count(), { timeout: 15_000 }).toBeGreaterThan(1);
  const names = await microphone.locator('option').allTextContents();
  expect(names[0]).toBe('По умолчанию');
  // With the access granted the names are the devices' own, not the fallback built from an id.
  expect(names.slice(1).every((name) => name.length > 0 && !/^Микрофон \S{1,6}$/.test(name))).toBe(true);
  expect(await card.locator('.notice.is-error').count()).toBe(0);

  await card.getByRole('button', { name: 'Проверка микрофона' }).click();
  const meter = card.getByRole('meter', { name: 'Уровень микрофона' });
  await expect
    .poll(async () => Number(await meter.getAttribute('aria-valuenow')), { timeout: 15_000, interval: 50 })
    .toBeGreaterThan(0);
  await card.getByRole('button', { name: 'Остановить проверку' }).click();
  expect(await meter.getAttribute('aria-valuenow')).toBe('0');
  await card.getByRole('button', { name: 'Проверка микрофона' }).waitFor();
});
