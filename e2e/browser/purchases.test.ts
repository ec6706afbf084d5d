import type { Page } from 'playwright-core';
import { afterEach, expect, it } from 'vitest';
import { browserPerFile } from '../support/chromium.js';
import { openChannelAs, registerPerson, shareServer, signedInStorage } from '../support/people.js';
import { openAppWithStorage } from '../support/storage.js';

// Bought means owned everywhere: once the payment page has taken the money, every view that offers
// the item shows it owned, with no restart and no reopening.

const browser = browserPerFile();

afterEach(async () => {
  await Promise.all(browser.context.pages().map((page) => page.close()));
});

/** Runs `click`, pays on the payment page it opens and comes back to `page`. */
async function payFor(page: Page, click: () => Promise<void>): Promise<void> {
  const paymentPageOpened = browser.context.waitForEvent('page');
  await click();
  const paymentPage = await paymentPageOpened;
  await paymentPage.waitForLoadState();
  await paymentPage.getByRole('button', { name: 'Оплатить' }).click();
  await paymentPage.waitForURL(/\/confirm$/);
  await paymentPage.close();
  await page.bringToFront();
}

it('a pack bought from the sticker picker is offered as owned there without a reload', async () => {
  const person = await registerPerson('stickers');
  const page = await openChannelAs(browser, person, await shareServer(person, []));
  const picker = page.getByRole('dialog', { name: 'Стикеры' });
  const openCats = async () => {
    if ((await picker.count()) === 0) await page.getByRole('button', { name: 'Стикеры' }).click();
    await picker.getByRole('tab', { name: 'Котики' }).click({ timeout: 15_000 });
  };
  await openCats();
  await payFor(page, () => picker.getByRole('button', { name: 'Купить · 99 ₽' }).click());

  await expect
    .poll(
      async () => {
        await openCats();
        return picker.getByRole('button', { name: 'Купить · 99 ₽' }).count();
      },
      { timeout: 30_000, interval: 1_000 },
    )
    .toBe(0);
  expect(await page.evaluate(() => performance.getEntriesByType('navigation').length)).toBe(1);
});

it('a paid subscription shows as active in its dialog and in the shop without a reload', async () => {
  const person = await registerPerson('lumeo');
  const page = await browser.context.newPage();
  await openAppWithStorage(page, {
    ...signedInStorage(person),
    velmora_ad_client_home_hidden_until: String(Date.now() + 3_600_000),
  });
  await page.locator('.home-pill').click({ timeout: 15_000 });
  await page.locator('.home-sidebar').getByRole('button', { name: 'Lumeo-подписка' }).click();
  const dialog = page.getByRole('dialog', { name: 'Lumeo-подписка' });
  await payFor(page, () => dialog.getByRole('button', { name: 'Оформить подписку' }).click());

  await dialog.getByText('Подписка активна — спасибо за поддержку!').waitFor({ timeout: 30_000 });
  await dialog.getByRole('button', { name: 'Смотреть магазин' }).click();
  const shop = page.getByRole('region', { name: 'Магазин' });
  await shop.getByText('Подписка активна').waitFor();
  expect(await shop.getByRole('button', { name: 'Подробнее — 250 ₽/мес' }).count()).toBe(0);
});
