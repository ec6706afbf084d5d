import type { Locator, Page } from 'playwright-core';
import { expect, it } from 'vitest';
import { browsersPerFile } from '../support/chromium.js';
import { PIXEL_PNG } from '../support/images.js';
import {
  callService,
  openAsWriterAndReader,
  openChannelAs,
  postMessage,
  registerPerson,
  shareServer,
} from '../support/people.js';
import { rowWithText } from '../support/messageList.js';

// What hangs off a message, between two people in two browsers: an attached image reaches the
// other person's channel, and a reaction shows its count.

const browsers = browsersPerFile('writer', 'reader');

it('an image attached as a spoiler reaches the other person covered, and opens in the viewer once uncovered', async () => {
  const { writer, reader } = await openAsWriterAndReader(browsers);

  await writer.locator('.composer input[type="file"]').setInputFiles({
    name: 'кот.png',
    mimeType: 'image/png',
    buffer: PIXEL_PNG,
  });
  const chip = writer.locator('.attachment-chip', { hasText: 'кот.png' });
  await chip.waitFor();
  await writer.locator('.attachment-chip.is-uploading').waitFor({ state: 'detached', timeout: 10_000 });
  expect(await chip.getAttribute('class')).toBe('attachment-chip');
  await chip.getByRole('button', { name: 'Пометить как спойлер' }).click();
  await chip.getByRole('button', { name: 'Убрать спойлер' }).waitFor();
  const input = writer.locator('.composer-input');
  await input.fill('смотри');
  await input.press('Enter');
  await chip.waitFor({ state: 'detached' });

  const row = rowWithText(reader, 'смотри');
  const image = row.locator('.attachment-grid .attachment-image img');
  await image.waitFor({ timeout: 10_000 });
  expect(await image.getAttribute('alt')).toBe('кот.png');
  await expect
    .poll(() => image.evaluate((element: HTMLImageElement) => element.complete && element.naturalWidth))
    .toBe(1);

  const tile = row.locator('.attachment-image');
  expect(await tile.getAttribute('class')).toBe('attachment-image is-spoiler');
  await tile.click();
  expect(await tile.getAttribute('class')).toBe('attachment-image');
  await tile.click();
  const viewer = reader.locator('.gallery-viewer');
  await viewer.waitFor();
  expect(await viewer.locator('figcaption').textContent()).toBe('кот.png');
  await reader.getByRole('button', { name: 'Закрыть' }).click();
  await viewer.waitFor({ state: 'detached' });
});

it('a reaction from the picker shows its count, to the other person once they load the channel', async () => {
  const [anna, boris] = await Promise.all([registerPerson('anna'), registerPerson('boris')]);
  const shared = await shareServer(anna, [boris]);
  await postMessage(anna, shared.channelId, 'голосуем');
  const reader = await openChannelAs(browsers.reader, boris, shared);
  const row = rowWithText(reader, 'голосуем');
  await row.waitFor({ timeout: 10_000 });
  expect(await row.locator('.reaction-row').count()).toBe(0);

  await row.click({ button: 'right' });
  await reader.getByRole('menuitem', { name: 'Добавить реакцию' }).click();
  const picker = reader.locator('.reaction-picker');
  await picker.waitFor();
  await picker.getByPlaceholder('Поиск эмодзи по :имени:').fill('лайк');
  await picker.locator('.emoji-picker-item', { hasText: '👍' }).click();
  await picker.waitFor({ state: 'detached' });
  const chip = row.locator('.reaction-chip.is-active', { hasText: '👍' });
  await chip.waitFor({ timeout: 10_000 });
  expect(await chip.textContent()).toBe('👍 1');

  const writer = await openChannelAs(browsers.writer, anna, shared);
  const seen = rowWithText(writer, 'голосуем').locator('.reaction-chip', { hasText: '👍' });
  await seen.waitFor({ timeout: 10_000 });
  expect(await seen.textContent()).toBe('👍 1');
  expect(await seen.getAttribute('class')).toBe('reaction-chip');
  await seen.hover();
  await expect.poll(() => seen.getAttribute('title')).toMatch(/^boris#\d+ — 👍$/);

  await seen.click();
  await expect.poll(() => seen.textContent()).toBe('👍 2');
});

it('a reaction past the cap of one message shows the service’s refusal and adds nothing', async () => {
  const [anna, boris] = await Promise.all([registerPerson('anna'), registerPerson('boris')]);
  const shared = await shareServer(anna, [boris]);
  const messageId = await postMessage(anna, shared.channelId, 'полно реакций');
  const faces = [...'😀😁😂🤣😃😄😅😆😉😊😋😎😍😘🥰😗😙😚🙂🤗'];
  for (const face of faces) {
    await callService(
      `/channels/${shared.channelId}/messages/${messageId}/reactions/${encodeURIComponent(face)}`,
      {
        method: 'PUT',
        token: anna.token,
      },
    );
  }
  const reader = await openChannelAs(browsers.reader, boris, shared);
  const row = rowWithText(reader, 'полно реакций');
  await row
    .locator('.reaction-chip')
    .nth(faces.length - 1)
    .waitFor({ timeout: 10_000 });
  const chipsBefore = await row.locator('.reaction-chip').count();

  await row.click({ button: 'right' });
  await reader.getByRole('menuitem', { name: 'Добавить реакцию' }).click();
  const picker = reader.locator('.reaction-picker');
  await picker.getByPlaceholder('Поиск эмодзи по :имени:').fill('лайк');
  await picker.locator('.emoji-picker-item', { hasText: '👍' }).click();
  await reader
    .getByRole('alert')
    .filter({ hasText: 'У сообщения может быть не больше 20 разных реакций' })
    .waitFor({ timeout: 10_000 });
  expect(await row.locator('.reaction-chip').count()).toBe(chipsBefore);
  expect(await row.locator('.reaction-chip', { hasText: '👍' }).count()).toBe(0);
});
