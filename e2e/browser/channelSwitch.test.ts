import type { Locator, Page } from 'playwright-core';
import { expect, it } from 'vitest';
import { browserPerFile } from '../support/chromium.js';
import {
  callService,
  openChannelAs,
  postMessage,
  registerPerson,
  shareServer,
  type Person,
  uploadAs,
} from '../support/people.js';
import { SERVICE_URL } from '../support/service.js';
import { rowWithText, scrollUpUntilListening } from '../support/messageList.js';

// One page moving between channels of equal length, and one page handed from one account to the next.

const browser = browserPerFile();

const LATE_PICTURE =
  '<svg xmlns="http://www.w3.org/2000/svg" width="300" height="200"><rect width="300" height="200" fill="#c0182a"/></svg>';
// Long enough that the image arrives after the list has settled on the newly opened channel.
const IMAGE_DELAY_MS = 3000;
const SETTLE_MS = 1500;
const FULL_LIST = 100;

async function post(author: Person, channelId: string, content: string, imageName?: string): Promise<void> {
  const attachments = imageName
    ? [
        {
          file_name: imageName,
          content_type: 'image/svg+xml',
          size_bytes: LATE_PICTURE.length,
          storage_url: await uploadAs(author, 'image/svg+xml', LATE_PICTURE),
          kind: 'image',
        },
      ]
    : [];
  await postMessage(author, channelId, content, attachments);
}

/** A full list whose three newest messages carry an image. */
async function fillChannel(author: Person, channelId: string, label: string): Promise<void> {
  for (let index = 0; index < FULL_LIST; index++) {
    const image = index >= FULL_LIST - 3 ? `${label}-${index}.svg` : undefined;
    await post(author, channelId, `${label} ${index}`, image);
  }
}

async function addTextChannel(owner: Person, serverId: string, name: string): Promise<string> {
  const channel = await callService<{ id: string }>(`/servers/${serverId}/channels`, {
    token: owner.token,
    body: { name, channel_type: 'text' },
  });
  return channel.id;
}

/** Every uploaded picture reaches the page late, 200 px high. */
async function serveImagesLate(page: Page): Promise<void> {
  await page.route(`${SERVICE_URL}/uploads/**`, async (route) => {
    await new Promise((done) => setTimeout(done, IMAGE_DELAY_MS));
    await route.fulfill({ contentType: 'image/svg+xml', body: LATE_PICTURE });
  });
}

const distanceFromBottom = (page: Page) =>
  page
    .locator('.message-list')
    .evaluate((element) => element.scrollHeight - element.scrollTop - element.clientHeight);

async function openChannel(page: Page, channelId: string): Promise<void> {
  await page.locator(`[data-channel-id="${channelId}"] .channel-button`).click();
}

it('ends at the bottom of a channel of 100 messages opened from another of 100, when its images arrive late', async () => {
  const anna = await registerPerson('anna');
  const shared = await shareServer(anna, []);
  const second = await addTextChannel(anna, shared.serverId, 'второй');
  await fillChannel(anna, shared.channelId, 'первый');
  await fillChannel(anna, second, 'второй');

  const page = await openChannelAs(browser, anna, shared, serveImagesLate);
  await rowWithText(page, 'первый 99').waitFor({ timeout: 15_000 });
  await expect.poll(() => page.locator('.attachment-image img').count()).toBe(3);
  await expect.poll(() => distanceFromBottom(page), { timeout: 10_000 }).toBeLessThan(40);

  await openChannel(page, second);
  await rowWithText(page, 'второй 99').waitFor({ timeout: 15_000 });
  await expect
    .poll(() =>
      page
        .locator('.attachment-image img')
        .evaluateAll((images) => images.map((image) => image.getAttribute('alt'))),
    )
    .toEqual(['второй-97.svg', 'второй-98.svg', 'второй-99.svg']);
  // Wait until every late image has its height, then well past the settle time.
  await expect
    .poll(
      () =>
        page
          .locator('.attachment-image img')
          .evaluateAll((images) => images.every((image) => (image as HTMLImageElement).naturalHeight > 0)),
      { timeout: IMAGE_DELAY_MS * 3 },
    )
    .toBe(true);
  // The list's answer to the images growing can trail their load on a busy machine; a list that
  // lost the bottom stays off it, so waiting a while still tells the two apart.
  await expect.poll(() => distanceFromBottom(page), { timeout: 5_000 }).toBeLessThan(40);
  // Two hundred messages are written first; a loaded machine needs the time.
}, 90_000);

it('holds the bottom of a channel opened after scrolling up in another, for a message written there later', async () => {
  const anna = await registerPerson('anna');
  const shared = await shareServer(anna, []);
  const second = await addTextChannel(anna, shared.serverId, 'второй');
  for (let index = 0; index < 60; index++) {
    await post(anna, shared.channelId, `первый ${index}`);
    await post(anna, second, `второй ${index}`);
  }
  const page = await openChannelAs(browser, anna, shared);
  await rowWithText(page, 'первый 59').waitFor({ timeout: 15_000 });
  await scrollUpUntilListening(page);

  await openChannel(page, second);
  await rowWithText(page, 'второй 59').waitFor({ timeout: 15_000 });
  await page.waitForTimeout(SETTLE_MS + 500);
  // Several lines long, so a list left where it was ends well above the bottom.
  await post(anna, second, `новое после перехода ${'и ещё слово '.repeat(120)}`);
  await rowWithText(page, 'новое после перехода').waitFor({ timeout: 10_000 });
  await expect.poll(() => distanceFromBottom(page), { timeout: 5_000 }).toBeLessThan(40);
});

it('shows the next account on the same page none of the previous account’s servers, messages, files or reply', async () => {
  const [anna, boris] = await Promise.all([registerPerson('anna'), registerPerson('boris')]);
  const [annaServer, borisServer] = await Promise.all([shareServer(anna, []), shareServer(boris, [])]);
  await post(anna, annaServer.channelId, 'только для анны');

  const page = await openChannelAs(browser, anna, annaServer);
  const annaMessage = rowWithText(page, 'только для анны');
  await annaMessage.waitFor({ timeout: 15_000 });
  await page.locator('.composer input[type="file"]').setInputFiles({
    name: 'план.txt',
    mimeType: 'text/plain',
    buffer: Buffer.from('секретный план'),
  });
  await page.locator('.attachment-chip', { hasText: 'план.txt' }).waitFor();
  await annaMessage.click({ button: 'right' });
  await page.getByRole('menuitem', { name: 'Ответить' }).click();
  await page.locator('.reply-preview').waitFor();

  await page.locator('.account-avatar-button').click();
  await page.getByRole('button', { name: 'Выйти' }).click();
  await page.locator('.auth-panel').waitFor({ timeout: 10_000 });
  await page.getByPlaceholder('email').fill(boris.email);
  await page.getByPlaceholder('пароль').fill(boris.password);
  await page.locator('.auth-panel .primary-button').click();
  await page.locator(`.server-pill[data-server-id="${borisServer.serverId}"]`).click({ timeout: 15_000 });
  await page.locator('.composer-input:not([disabled])').waitFor({ timeout: 15_000 });

  expect(await page.locator(`.server-pill[data-server-id="${annaServer.serverId}"]`).count()).toBe(0);
  expect(await page.locator('.message-row', { hasText: 'только для анны' }).count()).toBe(0);
  expect(await page.locator('.attachment-chip').count()).toBe(0);
  expect(await page.locator('.reply-preview').count()).toBe(0);
  expect(await page.getByRole('button', { name: 'Отправить' }).isDisabled()).toBe(true);
});
