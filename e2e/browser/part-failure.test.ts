import { expect, it } from 'vitest';
import { browserPerFile } from '../support/chromium.js';
import { callService, registerPerson, signedInStorage } from '../support/people.js';
import { SERVICE_URL } from '../support/service.js';
import { openAppWithStorage } from '../support/storage.js';

// A dialog that cannot draw what it was given fails alone: its notice floats, the window stays.

const browser = browserPerFile();

it('a profile dialog that fails to draw shows its notice and leaves the rest of the window working', async () => {
  const [anna, boris, vera] = await Promise.all([
    registerPerson('anna'),
    registerPerson('boris'),
    registerPerson('vera'),
  ]);
  await callService('/users/@me/friend-requests', { token: anna.token, body: { user_id: boris.userId } });
  const page = await browser.context.newPage();
  const errors: string[] = [];
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
  });
  // Boris's profile arrives with a name the dialog cannot draw.
  await page.route(`${SERVICE_URL}/api/v1/users/${boris.userId}`, (route) =>
    route.fulfill({
      json: { id: boris.userId, username: { first: 'boris' }, discriminator: '1', bio: null },
    }),
  );
  await openAppWithStorage(page, signedInStorage(anna));
  await page.locator('.home-pill').click({ timeout: 15_000 });
  const friends = page.getByRole('region', { name: 'Друзья' });
  await page.locator('.friends-tab', { hasText: 'Ожидание' }).click();
  await page.locator('.request-row .person-name', { hasText: 'boris' }).click();

  const notice = page.getByRole('alert').filter({ hasText: 'Что-то пошло не так' });
  await notice.waitFor();
  await notice.getByRole('button', { name: 'Перезагрузить' }).waitFor();
  expect(errors.some((text) => text.includes('[ui] ProfileDialog failed'))).toBe(true);

  // The friends view still works: another request goes out and shows under the sent ones.
  await friends.locator('.friends-tab', { hasText: 'Добавить в друзья' }).click();
  await page.getByPlaceholder('имя#0000 или email').fill(vera.email);
  await page.getByRole('button', { name: 'Отправить заявку' }).click();
  await page.getByText(`Заявка отправлена: ${vera.email}`).waitFor();
  await friends.locator('.friends-tab', { hasText: 'Ожидание' }).click();
  await page.locator('.request-row .person-name', { hasText: 'vera' }).waitFor();
});
