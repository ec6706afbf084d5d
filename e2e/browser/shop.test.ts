import type { Page } from 'playwright-core';
import { expect, it } from 'vitest';
import { browserPerFile } from '../support/chromium.js';
import { registerPerson, signedInStorage, type Person } from '../support/people.js';
import { openAppWithStorage } from '../support/storage.js';

// The shop against the local service: a paid pack is bought on the service's payment page and
// shows as bought in the open shop; the home advertisement keeps to its throttle.

const browser = browserPerFile();

async function openHomeAs(person: Person, storage: Record<string, string> = {}): Promise<Page> {
  const page = await browser.context.newPage();
  await openAppWithStorage(page, {
    ...signedInStorage(person),
    ...storage,
  });
  await page.locator('.home-pill').click({ timeout: 15_000 });
  return page;
}

const sidebarLink = (page: Page, name: string) => page.locator('.home-sidebar').getByRole('button', { name });

it('buying a paid pack opens the payment page, and once paid the open shop shows it bought', async () => {
  const anna = await registerPerson('anna');
  // Closed at once, so this test sees no advertisement in the way.
  const page = await openHomeAs(anna, {
    velmora_ad_client_home_hidden_until: String(Date.now() + 3_600_000),
  });
  await sidebarLink(page, 'Магазин').click();
  const shop = page.getByRole('region', { name: 'Магазин' });
  const cats = shop.getByRole('article', { name: 'Котики' });
  await cats.getByRole('button', { name: '99 ₽' }).waitFor({ timeout: 15_000 });
  await expect.poll(() => shop.locator('.shop-banner').count()).toBe(1);
  const hello = shop.getByRole('article', { name: 'Приветики' });
  expect(await hello.getByText('Бесплатно').count()).toBe(2);

  const paymentPageOpened = browser.context.waitForEvent('page');
  await cats.getByRole('button', { name: '99 ₽' }).click();
  const paymentPage = await paymentPageOpened;
  await paymentPage.waitForLoadState();
  expect(paymentPage.url()).toMatch(/\/pay\/[^/]+$/);
  await paymentPage.getByRole('button', { name: 'Оплатить' }).click();
  await paymentPage.waitForURL(/\/confirm$/);
  await paymentPage.close();

  // The open shop learns the outcome itself, when the person comes back to it.
  await page.bringToFront();
  await cats.getByText('Куплено').waitFor({ timeout: 30_000 });
  expect(await cats.getByRole('button').count()).toBe(0);
  await page.close();
});

it('the home advertisement shows once, stays away for 6 hours after closing, and the subscription dialog leads to the shop', async () => {
  const boris = await registerPerson('boris');
  const page = await openHomeAs(boris);
  const ad = page.getByRole('complementary', { name: 'Рекламный блок' });
  await ad.waitFor({ timeout: 15_000 });
  const hiddenFrom = Date.now();
  await ad.getByRole('button', { name: 'Скрыть на 6 часов' }).click();
  expect(await ad.count()).toBe(0);
  const hiddenUntil = Number(
    await page.evaluate(() => localStorage.getItem('velmora_ad_client_home_hidden_until')),
  );
  expect(hiddenUntil - hiddenFrom).toBeGreaterThanOrEqual(6 * 3_600_000);
  expect(hiddenUntil - hiddenFrom).toBeLessThan(6 * 3_600_000 + 60_000);

  const adRequests: string[] = [];
  page.on('request', (request) => {
    if (request.url().includes('/site/ads?placement=client_home')) adRequests.push(request.url());
  });
  await sidebarLink(page, 'Lumeo-подписка').click();
  const dialog = page.getByRole('dialog', { name: 'Lumeo-подписка' });
  await dialog.getByRole('button', { name: 'Оформить подписку' }).waitFor();
  await dialog.getByRole('button', { name: 'Смотреть магазин' }).click();
  expect(await dialog.count()).toBe(0);
  const shop = page.getByRole('region', { name: 'Магазин' });
  await shop.getByRole('button', { name: 'Подробнее — 250 ₽/мес' }).waitFor();
  await shop.locator('.shop-header').getByRole('button', { name: 'Закрыть' }).click();
  await sidebarLink(page, 'Друзья').waitFor();
  expect(await ad.count()).toBe(0);
  expect(adRequests).toEqual([]);
  await page.close();
});
