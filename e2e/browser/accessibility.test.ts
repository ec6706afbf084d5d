import { AxeBuilder } from '@axe-core/playwright';
import type { Result } from 'axe-core';
import type { Locator, Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { browserPerFile } from '../support/chromium.js';
import {
  callService,
  openChannelAs,
  postMessage,
  registerPerson,
  shareServer,
  storedSession,
  uploadAs,
  type Person,
} from '../support/people.js';
import { SERVICE_URL } from '../support/service.js';
import { openAppWithStorage } from '../support/storage.js';

// axe-core over every screen and overlay, in both themes, against the local service. One signed-in
// page walks the screens; each scan's findings are gathered so one run reports them all.

const browser = browserPerFile();

const THEMES = ['light', 'dark'] as const;
type Theme = (typeof THEMES)[number];

/**
 * Moderate findings accepted on purpose, by rule, with the reason the finding is not a fault here;
 * any other moderate, serious or critical finding fails the run. Minor ones are advice only.
 * None is accepted at present.
 */
const ACCEPTED_MODERATE: Readonly<Record<string, string>> = {};

interface Finding {
  screen: string;
  rule: string;
  impact: string;
  targets: string[];
  /** What axe says is wrong with the first element. */
  why: string;
}

class Findings {
  private readonly found: Finding[] = [];

  /** Scans the page, or only `within` (a CSS selector) when the page around it was scanned before. */
  async scan(page: Page, screen: string, within?: string): Promise<void> {
    // Animations finished, so contrast is measured on the colours that stay.
    await page.waitForTimeout(250);
    const builder = new AxeBuilder({ page });
    const results = await (within ? builder.include(within) : builder).analyze();
    for (const violation of results.violations) this.note(screen, violation);
  }

  private note(screen: string, violation: Result): void {
    const impact = violation.impact ?? 'unknown';
    if (impact === 'minor') return;
    if (impact === 'moderate' && violation.id in ACCEPTED_MODERATE) return;
    this.found.push({
      screen,
      rule: violation.id,
      impact,
      targets: violation.nodes.slice(0, 4).map((node) => node.target.join(' ')),
      why: violation.nodes[0]?.failureSummary ?? violation.help,
    });
  }

  expectNone(): void {
    expect(this.found).toEqual([]);
  }
}

async function setTheme(page: Page, theme: Theme): Promise<void> {
  await page.evaluate((mode) => localStorage.setItem('velmora_theme', mode), theme);
  await page.reload();
  await page.locator(`:root[data-theme="${theme}"]`).waitFor({ state: 'attached', timeout: 15_000 });
}

const MODAL = '[role="dialog"]';
const dialog = (page: Page, name: string): Locator => page.getByRole('dialog', { name });

async function closeDialog(page: Page, name: string): Promise<void> {
  await page.keyboard.press('Escape');
  await dialog(page, name).waitFor({ state: 'detached' });
}

it('the signed-out screens and the first-run screen, in both themes', async () => {
  const findings = new Findings();
  const page = await browser.context.newPage();
  await page.goto(`${SERVICE_URL}/`);
  for (const theme of THEMES) {
    await openAppWithStorage(page, { velmora_theme: theme });
    await page.locator('.app-root[data-screen="sign-in"]').waitFor({ state: 'attached', timeout: 15_000 });
    await findings.scan(page, `${theme}: sign-in`);
    await page.getByRole('button', { name: 'Регистрация' }).click();
    await page.getByRole('checkbox', { name: /16 лет/ }).waitFor();
    await findings.scan(page, `${theme}: registration`, '.auth-panel');

    // A newcomer each time: the page renews the session it is given, which ends the one stored here.
    const newcomer = await registerPerson('newcomer');
    await openAppWithStorage(page, { velmora_theme: theme, velmora_session: storedSession(newcomer) });
    await page.locator('.app-root[data-screen="first-run"]').waitFor({ state: 'attached', timeout: 15_000 });
    await findings.scan(page, `${theme}: first run`);
  }
  await page.close();
  findings.expectNone();
}, 180_000);

const PICTURE = '<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40"/>';

/** Messages of every kind the renderer draws, from the owner and from a member. */
async function postEveryKind(owner: Person, member: Person, channelId: string): Promise<void> {
  await postMessage(owner, channelId, '# Заголовок\n## Подзаголовок\n### Раздел\n-# мелкий текст');
  await postMessage(
    member,
    channelId,
    '**жирный** *курсив* __подчёркнутый__ ~~зачёркнутый~~ ||спойлер|| `код` ' +
      '[ссылка](https://example.ru) https://example.ru/страница <t:1700000000:R>',
  );
  await postMessage(owner, channelId, '- пункт\n- [x] сделано\n- [ ] не сделано\n1. первый\n2. второй');
  await postMessage(member, channelId, `> цитата\n<@${owner.userId}> посмотри\n>>> длинная\nцитата`);
  await postMessage(owner, channelId, '```ts\nconst answer = 42;\n```');
  await postMessage(member, channelId, 'картинка', [
    {
      file_name: 'кот.svg',
      content_type: 'image/svg+xml',
      size_bytes: PICTURE.length,
      storage_url: await uploadAs(member, 'image/svg+xml', PICTURE),
      kind: 'image',
    },
  ]);
}

/** Makes the two friends and leaves one message from `friend` in their conversation. */
async function befriendAndGreet(person: Person, friend: Person): Promise<void> {
  const request = await callService<{ id: string }>('/users/@me/friend-requests', {
    token: friend.token,
    body: { user_id: person.userId },
  });
  await callService(`/users/@me/friend-requests/${request.id}/accept`, { token: person.token, body: {} });
  const dm = await callService<{ id: string }>('/users/@me/dms', {
    token: friend.token,
    body: { friend_id: person.userId },
  });
  await callService(`/users/@me/dms/${dm.id}/messages`, {
    token: friend.token,
    body: { content: 'привет', client_nonce: crypto.randomUUID() },
  });
}

async function openSettings(page: Page): Promise<Locator> {
  await page.locator('.account-bar').getByRole('button', { name: 'Настройки' }).click();
  const overlay = page.locator('.settings-overlay');
  await overlay.waitFor();
  return overlay;
}

async function walkServerScreens(page: Page, findings: Findings, theme: Theme): Promise<void> {
  await page.locator('.message-row').nth(5).waitFor({ timeout: 15_000 });
  await findings.scan(page, `${theme}: channel view`);

  const composer = page.locator('.composer');
  await composer.getByRole('button', { name: 'Эмодзи' }).click();
  await page.locator('.emoji-picker').waitFor();
  await findings.scan(page, `${theme}: emoji picker`, '.emoji-picker');
  await page.keyboard.press('Escape');
  await composer.getByRole('button', { name: 'Стикеры' }).click();
  await page.locator('.sticker-picker').waitFor();
  await findings.scan(page, `${theme}: sticker picker`, '.sticker-picker');
  await page.keyboard.press('Escape');

  await page.locator('.channel-header').getByRole('button', { name: 'Поиск по сообщениям' }).click();
  await dialog(page, 'Поиск по сообщениям').getByRole('searchbox').fill('цитата');
  await dialog(page, 'Поиск по сообщениям').locator('.message-result').first().waitFor();
  await findings.scan(page, `${theme}: search`, MODAL);
  await closeDialog(page, 'Поиск по сообщениям');

  await page.locator('.member-row', { hasText: 'boris' }).click();
  await dialog(page, 'Профиль boris').getByRole('region', { name: 'Модерация' }).waitFor();
  await findings.scan(page, `${theme}: user profile with moderation`, MODAL);
  await closeDialog(page, 'Профиль boris');

  for (const name of ['Профиль сервера', 'Роли сервера', 'Журнал аудита', 'Забаненные участники']) {
    await page.getByRole('button', { name, exact: true }).click();
    await dialog(page, name).waitFor();
    await findings.scan(page, `${theme}: ${name}`, MODAL);
    await closeDialog(page, name);
  }

  await page.locator('.channel-list').getByRole('button', { name: 'Настройки канала' }).first().click();
  await page.getByRole('dialog', { name: /^Настройки: / }).waitFor();
  await findings.scan(page, `${theme}: channel settings`, MODAL);
  await page.keyboard.press('Escape');
  await page.getByRole('dialog', { name: /^Настройки: / }).waitFor({ state: 'detached' });

  const overlay = await openSettings(page);
  const tabs = await overlay.locator('.settings-tab').allTextContents();
  for (const tab of tabs) {
    await overlay.locator('.settings-overlay-nav').getByRole('button', { name: tab }).click();
    await findings.scan(page, `${theme}: settings, ${tab}`, '.settings-overlay');
  }
  await overlay.getByRole('button', { name: 'Закрыть' }).click();
}

async function walkHomeScreens(page: Page, findings: Findings, theme: Theme): Promise<void> {
  await page.locator('.home-pill').click();
  await page.getByRole('region', { name: 'Друзья' }).waitFor();
  await findings.scan(page, `${theme}: home`);
  await page.locator('.home-sidebar').getByRole('button', { name: /boris/ }).click();
  await page
    .getByRole('region', { name: /^Диалог: boris#/ })
    .getByText('привет')
    .waitFor();
  await findings.scan(page, `${theme}: conversation`, '.home-main');

  await page.locator('.home-sidebar').getByRole('button', { name: 'Магазин' }).click();
  const shop = page.getByRole('region', { name: 'Магазин' });
  await shop.locator('.shop-card').first().waitFor({ timeout: 15_000 });
  await findings.scan(page, `${theme}: shop`);
  await shop.locator('.shop-header').getByRole('button', { name: 'Закрыть' }).click();
  await page.locator('.home-sidebar').getByRole('button', { name: 'Lumeo-подписка' }).click();
  await dialog(page, 'Lumeo-подписка').getByRole('button', { name: 'Оформить подписку' }).waitFor();
  await findings.scan(page, `${theme}: subscription`, MODAL);
  await closeDialog(page, 'Lumeo-подписка');
}

describe('a signed-in owner with a server, a member and a friend', () => {
  let page: Page;
  let serverId: string;

  beforeAll(async () => {
    const [owner, boris] = await Promise.all([registerPerson('olga'), registerPerson('boris')]);
    const shared = await shareServer(owner, [boris]);
    serverId = shared.serverId;
    await postEveryKind(owner, boris, shared.channelId);
    await befriendAndGreet(owner, boris);
    page = await openChannelAs(browser, owner, shared);
  }, 120_000);

  afterAll(async () => {
    await page.close();
  });

  it.each(THEMES)(
    'every screen and overlay in the %s theme',
    async (theme) => {
      const findings = new Findings();
      await setTheme(page, theme);
      await page.locator(`.server-pill[data-server-id="${serverId}"]`).click({ timeout: 15_000 });
      await walkServerScreens(page, findings, theme);
      await walkHomeScreens(page, findings, theme);
      findings.expectNone();
    },
    480_000,
  );
});
