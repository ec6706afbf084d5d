import { afterAll, beforeAll, expect, it } from 'vitest';
import { type HostUnderTest, MAIN_WINDOW_TITLE, startHost, waitForWindow } from '../support/host.js';

let host: HostUnderTest;

beforeAll(async () => {
  host = await startHost();
});

afterAll(() => host?.stop());

it('shows the main window with its title and size', async () => {
  const geometry = await waitForWindow(MAIN_WINDOW_TITLE);
  expect(geometry).toEqual({ width: 1200, height: 800 });
});

it('serves the application page from the embedded table and mounts the root', async () => {
  await host.page.waitFor<boolean>('return document.querySelector("#root > *") !== null');
  const page = await host.page.execute<{ title: string; lang: string; origin: string; secure: boolean }>(
    'return { title: document.title, lang: document.documentElement.lang, origin: location.origin, secure: window.isSecureContext }',
  );
  expect(page).toEqual({ title: 'Velmora', lang: 'ru', origin: 'velmora-app://app', secure: true });
});
