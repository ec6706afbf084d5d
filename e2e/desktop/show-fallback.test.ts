import { afterEach, expect, it } from 'vitest';
import { type HostUnderTest, MAIN_WINDOW_TITLE, startHost, waitForWindow } from '../support/host.js';
import {
  closeWindowLikeUser,
  instanceAgeMs,
  invokeFromPage,
  isWindowVisible,
  waitForInstanceAge,
  waitUntil,
} from './desktop.js';

// Keeps the page's own show request from reaching the host, so a test decides when (or whether)
// the page asks; the real call stays reachable as window.__velmoraTestInvoke.
const HOLD_PAGE_SHOW = `(() => {
  const host = window.__velmoraHost;
  if (!host) return;
  const real = host.invoke.bind(host);
  window.__velmoraTestInvoke = real;
  host.invoke = (command, args) => (command === 'show_current_window' ? Promise.resolve(null) : real(command, args));
})();`;

let host: HostUnderTest | undefined;

afterEach(async () => {
  await host?.stop();
  host = undefined;
});

async function startHoldingShow(): Promise<HostUnderTest> {
  host = await startHost([], { env: { VELMORA_TEST_PAGE_SCRIPT: HOLD_PAGE_SHOW } });
  return host;
}

// Times count from the host's own start, which a loaded machine may delay well after the test's.
it('shows a page that never asks after 8 seconds', async () => {
  await startHoldingShow();
  await waitForInstanceAge(6_000);
  expect(await isWindowVisible(MAIN_WINDOW_TITLE)).toBe(false);
  await waitForWindow(MAIN_WINDOW_TITLE, 8_000);
  expect(await instanceAgeMs()).toBeGreaterThanOrEqual(8_000);
});

it('shows a page that asks after 2 seconds then, and the fallback leaves it alone later', async () => {
  const host = await startHoldingShow();
  await waitForInstanceAge(2_000);
  expect(await isWindowVisible(MAIN_WINDOW_TITLE)).toBe(false);
  expect(await invokeFromPage(host.page, 'show_current_window', {}, 'window.__velmoraTestInvoke')).toEqual({
    value: null,
  });
  await waitForWindow(MAIN_WINDOW_TITLE, 1_500);

  // Hidden by its close button before the fallback fires, the window must stay hidden.
  await closeWindowLikeUser(MAIN_WINDOW_TITLE);
  await waitUntil(async () => !(await isWindowVisible(MAIN_WINDOW_TITLE)), 3_000, 'the main window to hide');
  expect(await instanceAgeMs()).toBeLessThan(8_000);
  await waitForInstanceAge(10_500);
  expect(await isWindowVisible(MAIN_WINDOW_TITLE)).toBe(false);
});
