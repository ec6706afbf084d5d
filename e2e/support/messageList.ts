import type { Locator, Page } from 'playwright-core';
import { expect } from 'vitest';

export const rowWithText = (page: Page, text: string): Locator =>
  page.locator('.message-row', { has: page.locator('.message-content', { hasText: text }) });

/** Scrolls the message list off the bottom until its jump button shows. */
export async function scrollUpUntilListening(page: Page): Promise<void> {
  const list = page.locator('.message-list');
  const jump = page.getByRole('button', { name: 'К последним сообщениям' });
  // Right after a channel opens the list ignores scrolling, so keep moving near the top until it
  // listens (a scroll to where the list already is would raise no scroll event).
  await expect
    .poll(
      async () => {
        await list.evaluate((element) => element.scrollTo({ top: element.scrollTop === 0 ? 1 : 0 }));
        return jump.isVisible();
      },
      { timeout: 10_000 },
    )
    .toBe(true);
}
