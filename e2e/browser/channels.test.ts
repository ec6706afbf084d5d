import type { Page } from 'playwright-core';
import { expect, it } from 'vitest';
import { browsersPerFile, type ChromiumSession } from '../support/chromium.js';
import { SERVICE_URL } from '../support/service.js';
import { openAppWithStorage } from '../support/storage.js';

// Two people in two separate browsers: one creates a server from a template and shares the invite,
// the other joins with it from the first-run screen.

const browsers = browsersPerFile('owner', 'guest');

interface Tokens {
  access_token: string;
  refresh_token: string;
}

async function call<T>(method: string, path: string, body: unknown, token?: string): Promise<T> {
  const response = await fetch(`${SERVICE_URL}/api/v1${path}`, {
    method,
    headers: { 'Content-Type': 'application/json', ...(token ? { Authorization: `Bearer ${token}` } : {}) },
    body: JSON.stringify(body),
  });
  if (!response.ok) throw new Error(`${path}: ${response.status} ${await response.text()}`);
  return (await response.json()) as T;
}

const post = <T>(path: string, body: unknown) => call<T>('POST', path, body);

async function register(username: string): Promise<Tokens> {
  const email = `${username}-${Date.now()}-${Math.floor(Math.random() * 1e6)}@example.ru`;
  const { dev_verification_code: code } = await post<{ dev_verification_code: string }>('/auth/register', {
    username,
    email,
    password: 'channels-password-1',
    accepted_terms: true,
  });
  return post<Tokens>('/auth/email/verify', { email, code });
}

/** A page signed in as a fresh user, on the first-run screen. */
async function signedInPage(
  session: ChromiumSession,
  username: string,
): Promise<{ page: Page; tokens: Tokens }> {
  const tokens = await register(username);
  const page = await session.context.newPage();
  const stored = JSON.stringify({ accessToken: tokens.access_token, refreshToken: tokens.refresh_token });
  await openAppWithStorage(page, { velmora_session: stored });
  await page.locator('.app-root[data-screen="first-run"]').waitFor({ timeout: 15_000 });
  return { page, tokens };
}

// Generous, as the whole suite shares one service on a busy machine.
const POLL = { timeout: 15_000 };

const channelNames = (page: Page) =>
  page.locator('.channel-list .channel-row .channel-name').allTextContents();

async function serverChannelNames(tokens: Tokens, serverId: string): Promise<string[]> {
  const response = await fetch(`${SERVICE_URL}/api/v1/servers/${serverId}/channels`, {
    headers: { Authorization: `Bearer ${tokens.access_token}` },
  });
  return ((await response.json()) as { name: string }[]).map((channel) => channel.name);
}

/** Drags one row onto another with real pointer moves, in small steps past the drag threshold. */
async function dragRow(page: Page, from: string, to: string): Promise<void> {
  const row = (name: string) =>
    page.locator('.channel-row', { has: page.locator('.channel-name', { hasText: name }) });
  const start = (await row(from).boundingBox())!;
  const end = (await row(to).boundingBox())!;
  await page.mouse.move(start.x + 20, start.y + start.height / 2);
  await page.mouse.down();
  await page.mouse.move(start.x + 20, start.y + start.height / 2 + 8, { steps: 4 });
  await page.mouse.move(end.x + 20, end.y + end.height / 2, { steps: 8 });
  await page.mouse.up();
}

/** Remembers whether the page ever said the active server has no channels. */
async function watchForEmptyServerNotice(page: Page): Promise<() => Promise<boolean>> {
  await page.evaluate(() => {
    const record = window as { sawEmptyServer?: boolean };
    new MutationObserver(() => {
      if (document.querySelector('.empty-server')) record.sawEmptyServer = true;
    }).observe(document.body, { childList: true, subtree: true });
  });
  return () => page.evaluate(() => (window as { sawEmptyServer?: boolean }).sawEmptyServer === true);
}

it('creates a server from a template, lets a second user join by link, and keeps a dragged order', async () => {
  const { page: ownerPage, tokens: ownerTokens } = await signedInPage(browsers.owner, 'vladimir');
  const sawEmptyServer = await watchForEmptyServerNotice(ownerPage);
  await ownerPage.getByRole('button', { name: /Создать сервер/ }).click();
  await ownerPage.getByRole('button', { name: /Игровое сообщество/ }).click();
  await ownerPage.getByLabel('Название сервера').fill('Клуб');
  await ownerPage.getByRole('button', { name: 'Создать', exact: true }).click();
  const created = ownerPage.getByRole('dialog', { name: 'Сервер «Клуб» создан' });
  const link = (await created.locator('code').textContent({ timeout: 15_000 })) ?? '';
  expect(link).toMatch(new RegExp(`^${SERVICE_URL}/invite/`));
  await created.getByRole('button', { name: 'Перейти в #общий' }).click();
  await expect.poll(() => channelNames(ownerPage), POLL).toEqual(['общий', 'мемы', 'Игровая']);
  // The new server's channels were still loading when it opened; it never looked empty.
  expect(await sawEmptyServer()).toBe(false);
  const serverId = await ownerPage.evaluate(() => localStorage.getItem('velmora_active_server_id'));

  const { page: guestPage } = await signedInPage(browsers.guest, 'galina');
  await guestPage.getByRole('button', { name: /Вступить по приглашению/ }).click();
  await guestPage.getByLabel('Код или ссылка приглашения').fill(link);
  await guestPage.getByRole('button', { name: 'Вступить', exact: true }).click();
  await guestPage.locator('.app-root[data-screen="main"]').waitFor({ timeout: 15_000 });
  await expect.poll(() => channelNames(guestPage), POLL).toEqual(['общий', 'мемы', 'Игровая']);

  // The guest's join notice comes from an author the owner's member list lacks, so the list is
  // loaded again and names the guest without a server switch; a switch away and back keeps both.
  const members = ownerPage.locator('.member-card .member-name');
  const rail = ownerPage.locator('.server-rail');
  await expect
    .poll(() => members.allTextContents(), POLL)
    .toEqual(expect.arrayContaining(['vladimir', 'galina']));
  await rail.getByRole('button', { name: 'Создать сервер' }).click();
  await ownerPage
    .getByRole('dialog', { name: 'Создать сервер' })
    .getByLabel('Название сервера')
    .fill('Второй');
  await ownerPage
    .getByRole('dialog', { name: 'Создать сервер' })
    .getByRole('button', { name: 'Создать' })
    .click();
  await expect.poll(() => channelNames(ownerPage), POLL).toEqual(['общий']);
  await rail.getByRole('button', { name: 'Клуб', exact: true }).click();
  await expect
    .poll(() => members.allTextContents(), POLL)
    .toEqual(expect.arrayContaining(['vladimir', 'galina']));

  await dragRow(ownerPage, 'Игровая', 'общий');
  await expect.poll(() => channelNames(ownerPage), POLL).toEqual(['Игровая', 'общий', 'мемы']);
  await expect
    .poll(() => serverChannelNames(ownerTokens, serverId ?? ''), POLL)
    .toEqual(['Игровая', 'общий', 'мемы']);
  // After a reload the client starts at home; the server's channels show once it is opened.
  await ownerPage.reload();
  await rail.getByRole('button', { name: 'Клуб', exact: true }).click({ timeout: 15_000 });
  await expect.poll(() => channelNames(ownerPage), POLL).toEqual(['Игровая', 'общий', 'мемы']);
});

it('finds a public server in the catalogue by name, joins it from its card and finds it in the Ctrl+K switcher', async () => {
  const publisher = await register('publisher');
  const name = `Открытый ${Date.now()}`;
  const server = await call<{ id: string }>('POST', '/servers', { name }, publisher.access_token);
  await call('PATCH', `/servers/${server.id}`, { discoverable: true }, publisher.access_token);

  const { page } = await signedInPage(browsers.guest, 'reader');
  await page.getByRole('button', { name: /Перейти в личные сообщения/ }).click();
  await page.locator('.server-rail').getByRole('button', { name: 'Обзор серверов' }).click();
  const catalogue = page.locator('.catalogue-overlay');
  await catalogue.getByRole('tab', { name: 'Все' }).click();
  await catalogue.getByPlaceholder('Найти сервер по названию').fill(name.toUpperCase());
  const card = catalogue.locator('.catalogue-card', { hasText: name });
  await expect.poll(() => catalogue.locator('.catalogue-card').count(), POLL).toBe(1);
  expect(await card.textContent()).toContain('1 участник');
  await card.getByRole('button', { name: 'Вступить' }).click();
  await expect.poll(() => channelNames(page), POLL).toEqual(['общий']);
  expect(await page.locator('.app-shell').getAttribute('data-zone')).toBe('server');

  await page.keyboard.press('Control+K');
  const switcher = page.getByRole('dialog', { name: 'Быстрый переход' });
  await switcher.getByPlaceholder('Сервер или канал').fill('сервер');
  await expect.poll(() => switcher.locator('.switcher-label').allTextContents(), POLL).toEqual([name]);
  await page.keyboard.press('Escape');
  await switcher.waitFor({ state: 'detached' });
});
