import { expect, it } from 'vitest';
import { browserPerFile } from '../support/chromium.js';
import { PIXEL_PNG } from '../support/images.js';
import { openChannelAs, registerPerson, shareServer } from '../support/people.js';

// The owner fuels a fresh server to its first level, which opens two emoji slots, and fills them.

const browser = browserPerFile();

it('fuel raises the level, and the level decides how many custom emoji the server may hold', async () => {
  const owner = await registerPerson('olga');
  const page = await openChannelAs(browser, owner, await shareServer(owner, []));

  await page.getByRole('button', { name: 'Топливо сервера' }).click();
  const fuel = page.getByRole('dialog', { name: 'Топливо сервера' });
  await fuel.getByText('Свободно: 2').waitFor();
  expect(await fuel.locator('.fuel-text').textContent()).toBe('0 единиц топлива · до 1 уровня ещё 2');
  for (const left of [1, 0]) {
    await fuel.getByRole('button', { name: 'Заправить' }).click();
    await fuel.getByText(`Свободно: ${left}`).waitFor();
  }
  await fuel.getByText('1 уровень').waitFor();
  expect(await fuel.locator('.fuel-level-card.is-reached').count()).toBe(1);
  expect(await fuel.getByRole('button', { name: 'Заправить' }).isDisabled()).toBe(true);
  await fuel.getByRole('button', { name: 'Закрыть' }).click();

  await page.getByRole('button', { name: 'Профиль сервера' }).click();
  const manager = page.getByRole('dialog', { name: 'Профиль сервера' }).locator('.emoji-manager');
  await manager.getByText('0 / 2').waitFor();
  for (const fileName of ['Party-Parrot.PNG', 'cool-cat.png']) {
    await manager
      .locator('input[type=file]')
      .setInputFiles({ name: fileName, mimeType: 'image/png', buffer: PIXEL_PNG });
    await manager.getByRole('button', { name: 'Добавить', exact: true }).click();
    await manager.getByPlaceholder('имя').waitFor({ state: 'detached' });
  }
  await manager.getByText(':party_parrot:', { exact: true }).waitFor();
  await manager.getByText(':cool_cat:', { exact: true }).waitFor();
  expect(await manager.locator('.emoji-manager-count').textContent()).toBe('2 / 2');
  expect(await manager.getByRole('button', { name: 'Слоты заняты' }).isDisabled()).toBe(true);

  await manager.getByRole('button', { name: 'Удалить' }).first().click();
  await manager.getByText(':party_parrot:', { exact: true }).waitFor({ state: 'detached' });
  await manager.getByRole('button', { name: 'Добавить эмодзи' }).waitFor();
});
