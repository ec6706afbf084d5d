import type { Page } from 'playwright-core';
import { expect, it } from 'vitest';
import { browsersPerFile, type ChromiumSession } from '../support/chromium.js';
import { callService, registerPerson, signedInStorage, type Person } from '../support/people.js';
import { openAppWithStorage } from '../support/storage.js';

// Two people in two browsers become friends through the friends view and talk in a conversation
// that shows the other's messages while it is open.

const browsers = browsersPerFile('anna', 'boris');

async function openHomeAs(session: ChromiumSession, person: Person): Promise<Page> {
  const page = await session.context.newPage();
  await openAppWithStorage(page, signedInStorage(person));
  await page.locator('.home-pill').click({ timeout: 15_000 });
  await page.getByRole('region', { name: 'Друзья' }).waitFor();
  return page;
}

const tab = (page: Page, name: string) => page.locator('.friends-tab', { hasText: name });

it('a request by name#digits, its acceptance and a conversation that shows new messages live', async () => {
  const [anna, boris] = await Promise.all([registerPerson('anna'), registerPerson('boris')]);
  const { discriminator } = await callService<{ discriminator: string }>('/users/@me', {
    token: boris.token,
  });
  const borisTag = `boris#${discriminator}`;
  const [annaPage, borisPage] = await Promise.all([
    openHomeAs(browsers.anna, anna),
    openHomeAs(browsers.boris, boris),
  ]);

  await tab(annaPage, 'Добавить в друзья').click();
  await annaPage.getByPlaceholder('имя#0000 или email').fill(borisTag);
  await annaPage.getByRole('button', { name: 'Отправить заявку' }).click();
  await annaPage.getByText(`Заявка отправлена: ${borisTag}`).waitFor();

  // The request reaches Boris live; accepting it makes Anna his friend.
  await tab(borisPage, 'Ожидание').locator('.count-badge', { hasText: '1' }).waitFor({ timeout: 10_000 });
  await tab(borisPage, 'Ожидание').click();
  await borisPage.getByText('Хочет добавить вас в друзья').waitFor();
  await borisPage.getByRole('button', { name: 'Принять' }).click();
  await tab(borisPage, 'Все').click();
  await borisPage
    .locator('.friend-row', { hasText: 'anna' })
    .getByRole('button', { name: 'Написать' })
    .click();
  const borisFeed = borisPage.getByRole('region', { name: /^Диалог: anna#/ });
  await borisFeed.getByText('Это начало истории ваших сообщений с anna.').waitFor();

  // Anna's lists predate the acceptance; her sent request opens Boris's profile, which lets her write.
  await tab(annaPage, 'Ожидание').click();
  await annaPage.locator('.request-row .person-name', { hasText: 'boris' }).click();
  await annaPage.getByRole('button', { name: 'Написать сообщение' }).click();
  const input = annaPage.getByPlaceholder('Написать boris');
  await input.fill('Привет, Борис!\u200b');
  await input.press('Enter');
  await annaPage.locator('.dmv-text', { hasText: 'Привет, Борис!' }).waitFor();
  await expect.poll(() => input.inputValue()).toBe('');

  await borisFeed.locator('.dmv-text', { hasText: 'Привет, Борис!' }).waitFor({ timeout: 10_000 });
  expect(await borisFeed.locator('.dmv-entry').count()).toBe(1);
  expect(await borisFeed.locator('.dmv-author').textContent()).toBe('anna');
  expect(await annaPage.locator('.dmv-entry').count()).toBe(1);
});
