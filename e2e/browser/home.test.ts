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

async function tagOf(person: Person): Promise<string> {
  const { discriminator } = await callService<{ discriminator: string }>('/users/@me', {
    token: person.token,
  });
  return `${person.username}#${discriminator}`;
}

/** Sends a friend request from the friends view's form and waits for its confirmation. */
async function sendRequest(page: Page, target: string): Promise<void> {
  await tab(page, 'Добавить в друзья').click();
  await page.getByPlaceholder('имя#0000 или email').fill(target);
  await page.getByRole('button', { name: 'Отправить заявку' }).click();
  await page.getByText(`Заявка отправлена: ${target}`).waitFor();
}

const requestRow = (page: Page, username: string) =>
  page.locator('.request-row', { has: page.locator('.person-name', { hasText: username }) });

it('a request by name#digits, its acceptance and a conversation that shows new messages live', async () => {
  const [anna, boris] = await Promise.all([registerPerson('anna'), registerPerson('boris')]);
  const borisTag = await tagOf(boris);
  const [annaPage, borisPage] = await Promise.all([
    openHomeAs(browsers.anna, anna),
    openHomeAs(browsers.boris, boris),
  ]);

  await sendRequest(annaPage, borisTag);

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

it('requests by name#digits and by e-mail both show as sent, and as incoming to each recipient', async () => {
  const [anna, boris, vera] = await Promise.all([
    registerPerson('anna'),
    registerPerson('boris'),
    registerPerson('vera'),
  ]);
  const annaPage = await openHomeAs(browsers.anna, anna);

  // The second request is sent with the first already in the list; the service answers it with no
  // record, so as not to tell whose address it is.
  await sendRequest(annaPage, await tagOf(boris));
  await sendRequest(annaPage, vera.email);
  await tab(annaPage, 'Ожидание').click();
  for (const recipient of ['boris', 'vera']) {
    await requestRow(annaPage, recipient).getByText('Ожидает ответа').waitFor();
  }
  expect(await annaPage.locator('.request-row').count()).toBe(2);
  await annaPage.getByRole('region', { name: 'Друзья' }).waitFor();

  // Each recipient, in turn in the second browser, has Anna's request among the incoming ones.
  for (const recipient of [boris, vera]) {
    const page = await openHomeAs(browsers.boris, recipient);
    await tab(page, 'Ожидание').click();
    await requestRow(page, 'anna').getByText('Хочет добавить вас в друзья').waitFor();
    await page.close();
  }
});
