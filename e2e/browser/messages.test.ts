import type { Locator, Page } from 'playwright-core';
import { expect, it } from 'vitest';
import { browsersPerFile } from '../support/chromium.js';
import {
  callService,
  openAsWriterAndReader,
  openChannelAs,
  postMessage,
  registerPerson,
  shareServer,
} from '../support/people.js';
import { rowWithText, scrollUpUntilListening } from '../support/messageList.js';

// Two people in two browsers in one channel: what one writes, edits and deletes, and that they are
// typing, reaches the other live.

const browsers = browsersPerFile('writer', 'reader');

async function send(page: Page, text: string): Promise<void> {
  const input = page.locator('.composer-input');
  await input.fill(text);
  await input.press('Enter');
  await expect.poll(() => input.inputValue()).toBe('');
}

async function chooseFromMenu(row: Locator, entry: string): Promise<void> {
  await row.click({ button: 'right' });
  await row.page().getByRole('menuitem', { name: entry }).click();
}

it('delivers sends, replies, edits, deletes and typing from one person to the other', async () => {
  const { writer, reader } = await openAsWriterAndReader(browsers);

  await send(writer, 'привет **мир**');
  const first = rowWithText(reader, 'привет');
  await first.waitFor({ timeout: 10_000 });
  expect(await first.locator('.message-content strong').textContent()).toBe('мир');
  expect(await first.locator('.message-author').textContent()).toBe('anna');

  await chooseFromMenu(rowWithText(writer, 'привет'), 'Ответить');
  await writer.locator('.reply-preview', { hasText: 'Ответ: привет **мир**' }).waitFor();
  await send(writer, 'это ответ');
  const reply = rowWithText(reader, 'это ответ');
  await reply.waitFor({ timeout: 10_000 });
  expect(await reply.locator('.reply-link').textContent()).toBe('Ответ на привет **мир**');

  await chooseFromMenu(rowWithText(writer, 'это ответ'), 'Редактировать');
  const dialog = writer.getByRole('dialog', { name: 'Редактировать сообщение' });
  await dialog.getByLabel('Текст сообщения').fill('это исправленный ответ');
  await dialog.getByRole('button', { name: 'Сохранить' }).click();
  const edited = rowWithText(reader, 'это исправленный ответ');
  await edited.waitFor({ timeout: 10_000 });
  expect(await edited.locator('.message-edited').textContent()).toBe('изменено');

  await chooseFromMenu(rowWithText(writer, 'это исправленный ответ'), 'Удалить');
  await edited.waitFor({ state: 'detached', timeout: 10_000 });
  expect(await rowWithText(reader, 'привет').count()).toBe(1);

  await writer.locator('.composer-input').pressSequentially('ещё пишу');
  const typing = reader.locator('.typing-indicator.is-visible');
  await typing.waitFor({ timeout: 10_000 });
  expect(await typing.textContent()).toContain('anna печатает…');
  expect(await writer.locator('.typing-indicator.is-visible').count()).toBe(0);
});

it('keeps the reader at the newest message while they stay there, and offers the way back once they scroll up', async () => {
  const [anna, boris] = await Promise.all([registerPerson('anna'), registerPerson('boris')]);
  const shared = await shareServer(anna, [boris]);
  for (let index = 0; index < 60; index++) await postMessage(anna, shared.channelId, `история ${index}`);
  const reader = await openChannelAs(browsers.reader, boris, shared);
  await rowWithText(reader, 'история 59').waitFor({ timeout: 10_000 });
  const list = reader.locator('.message-list');
  const distanceFromBottom = () =>
    list.evaluate((element) => element.scrollHeight - element.scrollTop - element.clientHeight);
  await expect.poll(distanceFromBottom, { timeout: 5_000 }).toBeLessThan(40);

  await postMessage(anna, shared.channelId, 'новое внизу');
  await rowWithText(reader, 'новое внизу').waitFor({ timeout: 10_000 });
  await expect.poll(distanceFromBottom, { timeout: 5_000 }).toBeLessThan(40);

  await scrollUpUntilListening(reader);
  await postMessage(anna, shared.channelId, 'пока читаю выше');
  await rowWithText(reader, 'пока читаю выше').waitFor({ timeout: 10_000 });
  expect(await distanceFromBottom()).toBeGreaterThan(200);

  const jump = reader.getByRole('button', { name: 'К последним сообщениям' });
  await jump.click();
  await jump.waitFor({ state: 'detached' });
  await expect.poll(distanceFromBottom, { timeout: 5_000 }).toBeLessThan(40);
});

it('drops a forward once its source is deleted elsewhere, leaving nothing to send', async () => {
  const [anna, boris] = await Promise.all([registerPerson('anna'), registerPerson('boris')]);
  const shared = await shareServer(anna, [boris]);
  const sourceId = await postMessage(anna, shared.channelId, 'что пересылают');
  const reader = await openChannelAs(browsers.reader, boris, shared);
  const source = rowWithText(reader, 'что пересылают');
  await source.waitFor({ timeout: 10_000 });

  await chooseFromMenu(source, 'Переслать');
  const preview = reader.locator('.forward-preview', { hasText: 'Пересылка: что пересылают' });
  await preview.waitFor();
  const sendButton = reader.getByRole('button', { name: 'Отправить' });
  expect(await sendButton.isEnabled()).toBe(true);

  await callService(`/messages/${sourceId}`, { method: 'DELETE', token: anna.token });
  await source.waitFor({ state: 'detached', timeout: 10_000 });
  expect(await preview.count()).toBe(0);
  expect(await sendButton.isDisabled()).toBe(true);
});

it("the reader's log region reads out the other person's new messages, not the reader's own", async () => {
  const { writer, reader } = await openAsWriterAndReader(browsers);
  const log = reader.getByRole('log', { name: /^Сообщения: / });
  const spoken = reader.locator('.message-list-frame [aria-live="polite"] p');
  await send(writer, 'первое');
  await log.locator('.message-row', { hasText: 'первое' }).waitFor({ timeout: 10_000 });
  await expect.poll(() => spoken.allTextContents()).toEqual(['anna: первое']);

  await send(reader, 'ответ читателя');
  await send(writer, 'второе');
  await expect.poll(() => spoken.allTextContents()).toEqual(['anna: первое', 'anna: второе']);
  expect(await rowWithText(reader, 'ответ читателя').count()).toBe(1);
});
