import { expect, it } from 'vitest';
import { browserPerFile } from '../support/chromium.js';
import { openChannelAs, registerPerson, shareServer } from '../support/people.js';

// The owner moderates a member from the member's profile, then reads both actions in the audit log.

const browser = browserPerFile();

it('the owner times a member out and bans them; the audit log lists both', async () => {
  const [owner, boris] = await Promise.all([registerPerson('olga'), registerPerson('boris')]);
  const shared = await shareServer(owner, [boris]);
  const page = await openChannelAs(browser, owner, shared);

  const borisRow = page.locator('.member-row', { hasText: 'boris' });
  await borisRow.click();
  const profile = page.getByRole('dialog', { name: 'Профиль boris' });
  const moderation = profile.getByRole('region', { name: 'Модерация' });
  await moderation.getByRole('button', { name: '1 час' }).click();
  await moderation.getByText('Тайм-аут выдан').waitFor();

  await moderation.getByRole('button', { name: 'Забанить' }).click();
  await moderation.getByRole('button', { name: 'Точно забанить?' }).click();
  await profile.waitFor({ state: 'detached' });
  await page.getByText('Участник забанен').waitFor();
  await borisRow.waitFor({ state: 'detached' });

  await page.getByRole('button', { name: 'Журнал аудита' }).click();
  const audit = page.getByRole('dialog', { name: 'Журнал аудита' });
  await audit.locator('.audit-row').nth(1).waitFor();
  const rows = await audit.locator('.audit-text').allTextContents();
  // Boris is no longer a member and no ban list was loaded yet: his id stands in for his name.
  const shortId = `${boris.userId.slice(0, 8)}…`;
  expect(rows.toSorted()).toEqual(
    [`olga выдал тайм-аут ${shortId}`, `olga забанил участника ${shortId}`].toSorted(),
  );
  await audit.getByRole('button', { name: 'Закрыть' }).click();

  await page.getByRole('button', { name: 'Забаненные участники' }).click();
  const bans = page.getByRole('dialog', { name: 'Забаненные участники' });
  await bans.locator('.ban-row', { hasText: 'boris#' }).waitFor();
  await bans.getByRole('button', { name: 'Закрыть' }).click();

  // With the ban list loaded, the audit log can name him.
  await page.getByRole('button', { name: 'Журнал аудита' }).click();
  await expect
    .poll(() => audit.locator('.audit-text').allTextContents())
    .toContain('olga забанил участника boris');
});
