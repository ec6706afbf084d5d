import type { Page } from 'playwright-core';
import { afterEach, expect, it } from 'vitest';
import { browserPerFile } from '../support/chromium.js';
import { callService, openChannelAs, postMessage, registerPerson, shareServer } from '../support/people.js';

// One click, one action: a double click on a control that posts sends one request.

const browser = browserPerFile();

afterEach(async () => {
  await Promise.all(browser.context.pages().map((page) => page.close()));
});

/** Counts the requests the page sends with `method` to paths ending as `path` matches. */
function countRequests(page: Page, method: string, path: RegExp): () => number {
  let count = 0;
  page.on('request', (request) => {
    if (request.method() === method && path.test(new URL(request.url()).pathname)) count += 1;
  });
  return () => count;
}

async function openOwnChannel() {
  const person = await registerPerson('clicks');
  const shared = await shareServer(person, []);
  const messageId = await postMessage(person, shared.channelId, 'нажмите дважды');
  return { person, shared, messageId };
}

it("a double click on one's own reaction takes it back once", async () => {
  const { person, shared, messageId } = await openOwnChannel();
  await callService(
    `/channels/${shared.channelId}/messages/${messageId}/reactions/${encodeURIComponent('👍')}`,
    {
      method: 'PUT',
      token: person.token,
    },
  );
  const page = await openChannelAs(browser, person, shared);
  const removals = countRequests(page, 'DELETE', /\/reactions\//);
  const chip = page.locator('.reaction-chip.is-active', { hasText: '👍' });
  await chip.dblclick();
  await page.locator('.reaction-chip', { hasText: '👍' }).waitFor({ state: 'detached' });
  await page.waitForTimeout(500);
  expect(removals()).toBe(1);
});

it('a double click on "Купить" in the sticker picker opens one payment', async () => {
  const { person, shared } = await openOwnChannel();
  const page = await openChannelAs(browser, person, shared);
  const payments = countRequests(page, 'POST', /\/payments$/);
  await page.getByRole('button', { name: 'Стикеры' }).click();
  const picker = page.getByRole('dialog', { name: 'Стикеры' });
  await picker.getByRole('tab', { name: 'Котики' }).click({ timeout: 15_000 });
  const buyButton = picker.getByRole('button', { name: 'Купить · 99 ₽' });
  const opened: Page[] = [];
  browser.context.on('page', (payment) => opened.push(payment));
  await buyButton.dblclick();
  await expect.poll(() => opened.length, { timeout: 15_000 }).toBe(1);
  await page.waitForTimeout(500);
  expect(payments()).toBe(1);
  expect(opened).toHaveLength(1);
});

it('a double click on "Создать обращение" makes one ticket, kept on this machine', async () => {
  const { person, shared } = await openOwnChannel();
  const page = await openChannelAs(browser, person, shared);
  const created = countRequests(page, 'POST', /\/support\/tickets$/);
  await page.locator('.account-bar').getByRole('button', { name: 'Настройки' }).click();
  await page.locator('.settings-overlay-nav').getByRole('button', { name: 'Поддержка' }).click();
  const card = page.locator('.support-card');
  const subject = card.getByPlaceholder('Тема обращения');
  const message = card.getByPlaceholder('Опишите проблему');
  const create = card.getByRole('button', { name: 'Создать обращение' });

  // A form to write in: the subject, the message box as wide as the form, then the button.
  const [form, subjectBox, messageBox, buttonBox] = await Promise.all(
    [card.locator('form.support-new'), subject, message, create].map((part) => part.boundingBox()),
  );
  expect(messageBox!.y).toBeGreaterThanOrEqual(subjectBox!.y + subjectBox!.height);
  expect(buttonBox!.y).toBeGreaterThanOrEqual(messageBox!.y + messageBox!.height);
  expect(messageBox!.width).toBeGreaterThan(form!.width * 0.9);

  await subject.fill('Двойной клик');
  await message.fill('Одно обращение');
  await create.dblclick();
  await card.locator('.support-message').getByText('Одно обращение').waitFor();
  await page.waitForTimeout(500);
  expect(created()).toBe(1);
});
