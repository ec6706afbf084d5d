// What the person at the page does during the soak's day, through the same controls a person uses.
import type { Page } from 'playwright-core';
import { PIXEL_PNG } from '../../support/images.js';
import type { SoakServer } from './world.js';

const TIMEOUT = 15_000;

/** Clicks the channel's row and answers the time until its composer and rows are drawn, in ms. */
export async function switchChannel(page: Page, channel: { id: string; name: string }): Promise<number> {
  return page.evaluate(
    ({ id, name, timeout }) =>
      new Promise<number>((done, fail) => {
        const button = document.querySelector<HTMLButtonElement>(
          `.channel-row[data-channel-id="${id}"] .channel-button`,
        );
        if (!button) return fail(new Error(`no row for channel ${name}`));
        const started = performance.now();
        const shown = () =>
          document.querySelector(`.channel-row.is-active[data-channel-id="${id}"]`) !== null &&
          document.querySelector<HTMLTextAreaElement>('.composer-input')?.placeholder ===
            `Сообщение в #${name}`;
        const check = () => {
          if (shown()) return requestAnimationFrame(() => done(performance.now() - started));
          if (performance.now() - started > timeout) return fail(new Error(`channel ${name} never showed`));
          requestAnimationFrame(check);
        };
        button.click();
        requestAnimationFrame(check);
      }),
    { ...channel, timeout: TIMEOUT },
  );
}

/** Opens the server from the rail; answers the text channel it opened on, if one of `server`'s. */
export async function switchServer(page: Page, server: SoakServer): Promise<string | undefined> {
  await page.locator(`.server-pill[data-server-id="${server.id}"]`).click();
  const ids = server.textChannels.map((channel) => channel.id);
  const active = await page.waitForFunction(
    (channelIds) => {
      const id = document.querySelector<HTMLElement>('.channel-row.is-active')?.dataset.channelId;
      return id !== undefined && channelIds.includes(id) ? id : null;
    },
    ids,
    { timeout: TIMEOUT },
  );
  return (await active.jsonValue()) as string;
}

export async function sendAttachment(page: Page, index: number): Promise<void> {
  const name = `снимок-${index}.png`;
  await page.locator('.composer input[type="file"]').setInputFiles({
    name,
    mimeType: 'image/png',
    buffer: PIXEL_PNG,
  });
  const chip = page.locator('.attachment-chip', { hasText: name });
  await chip.waitFor({ timeout: TIMEOUT });
  await page.locator('.attachment-chip.is-uploading').waitFor({ state: 'detached', timeout: TIMEOUT });
  const input = page.locator('.composer-input');
  await input.fill(`вложение ${index}`);
  await input.press('Enter');
  await chip.waitFor({ state: 'detached', timeout: TIMEOUT });
}

/** Joins the server's voice channel and leaves it; with no media server the join never completes. */
export async function joinAndLeaveVoice(page: Page, server: SoakServer): Promise<void> {
  await page.locator(`.channel-row[data-channel-id="${server.voiceChannelId}"] .channel-button`).click();
  await page.locator('.voice-join-pill', { hasText: 'Войти в голос' }).click({ timeout: TIMEOUT });
  const bar = page.getByRole('region', { name: 'Голосовой штаб' });
  await bar.waitFor({ timeout: TIMEOUT });
  await bar.getByRole('button', { name: 'Завершить' }).click({ timeout: TIMEOUT });
  await bar.waitFor({ state: 'detached', timeout: TIMEOUT });
}

export interface Overlay {
  name: string;
  open(page: Page): Promise<void>;
  close(page: Page): Promise<void>;
}

const escapeUntilGone = (selector: string) => async (page: Page) => {
  await page.keyboard.press('Escape');
  await page.locator(selector).first().waitFor({ state: 'detached', timeout: TIMEOUT });
};

/** A picker under the composer, closed the way it opened: its button toggles it. */
function composerPicker(label: string): Overlay {
  const button = (page: Page) => page.locator('.composer').getByRole('button', { name: label });
  const panel = (page: Page) => page.getByRole('dialog', { name: label });
  return {
    name: `${label} picker`,
    open: async (page) => {
      await button(page).click();
      await panel(page).waitFor({ timeout: TIMEOUT });
    },
    close: async (page) => {
      await button(page).click();
      await panel(page).waitFor({ state: 'detached', timeout: TIMEOUT });
    },
  };
}

const newestRow = (page: Page) => page.locator('.message-list [data-message-id]').last();

/** Every dialog, picker and overlay the day opens and closes; the shop returns to the server. */
export function overlays(currentServer: () => SoakServer): Overlay[] {
  return [
    {
      name: 'settings',
      open: async (page) => {
        await page.locator('.account-bar').getByRole('button', { name: 'Настройки' }).click();
        await page.locator('.settings-overlay').waitFor({ timeout: TIMEOUT });
      },
      close: escapeUntilGone('.settings-overlay'),
    },
    composerPicker('Эмодзи'),
    composerPicker('Стикеры'),
    {
      name: 'reaction picker',
      open: async (page) => {
        await newestRow(page).click({ button: 'right', timeout: TIMEOUT });
        await page.getByRole('menuitem', { name: 'Добавить реакцию' }).click({ timeout: TIMEOUT });
        await page.locator('.reaction-picker').waitFor({ timeout: TIMEOUT });
      },
      close: escapeUntilGone('.reaction-picker'),
    },
    {
      name: 'create-server dialog',
      open: async (page) => {
        await page.locator('.server-rail').getByRole('button', { name: 'Создать сервер' }).click();
        await page.getByRole('dialog', { name: 'Создать сервер' }).waitFor({ timeout: TIMEOUT });
      },
      close: escapeUntilGone('[role="dialog"]'),
    },
    {
      name: 'shop',
      open: async (page) => {
        await page.locator('.home-pill').click();
        await page
          .locator('.home-sidebar')
          .getByRole('button', { name: 'Магазин' })
          .click({ timeout: TIMEOUT });
        await page.getByRole('region', { name: 'Магазин' }).waitFor({ timeout: TIMEOUT });
      },
      close: async (page) => {
        await page.locator('.shop-header').getByRole('button', { name: 'Закрыть' }).click();
        await page.getByRole('region', { name: 'Магазин' }).waitFor({ state: 'detached', timeout: TIMEOUT });
        await switchServer(page, currentServer());
      },
    },
  ];
}
