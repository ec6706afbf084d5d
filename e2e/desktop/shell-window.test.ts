import { afterEach, expect, it } from 'vitest';
import { type HostUnderTest, MAIN_WINDOW_TITLE, startHost, waitForWindow } from '../support/host.js';
import { instanceAgeMs } from './desktop.js';

let host: HostUnderTest | undefined;

afterEach(async () => {
  await host?.stop();
  host = undefined;
});

it('asks the host to show the window as soon as the signed-out screen is up, well before the fallback', async () => {
  host = await startHost();
  await waitForWindow(MAIN_WINDOW_TITLE, 8_000);
  // Counted from the host's own start, which a loaded machine may delay well after the test's.
  expect(await instanceAgeMs()).toBeLessThan(8_000);
  const screen = await host.page.execute<string | null>(
    'return document.querySelector(".app-root")?.getAttribute("data-screen") ?? null',
  );
  expect(screen).toBe('sign-in');
});
