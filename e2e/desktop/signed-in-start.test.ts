import { afterEach, expect, it } from 'vitest';
import { type HostUnderTest, MAIN_WINDOW_TITLE, startHost, waitForWindow } from '../support/host.js';
import { registerPerson, shareServer, storedSession } from '../support/people.js';

// A start with a stored session: the page refreshes the tokens and loads the profile side by side,
// and asks for its window once the main screen is up. The host's own fallback shows it at 8 s
// after its start; under automation on a loaded machine the page itself may begin seconds after
// that start, so the page's own marks say whether it asked, and how long after its first render.
const SHOW_FALLBACK_MS = 8_000;
const ASKED_WITHIN_MS = 4_000;

/** Stores the session before the application reads it; with `together`, the first refresh answer
 * and the first profile answer reach the page in the same task, whichever the service sent first. */
const startScript = (session: string, together: boolean) => `(() => {
  if (!localStorage.getItem('velmora_session')) {
    localStorage.setItem('velmora_session', ${JSON.stringify(session)});
    localStorage.setItem('velmora_onboarding_skipped', '1');
  }
  if (!${together}) return;
  const realFetch = window.fetch.bind(window);
  const waiting = ['/auth/refresh', '/users/@me'];
  const held = [];
  window.fetch = (input, init) => {
    const url = String(input instanceof Request ? input.url : input);
    const which = waiting.findIndex((path) => path !== null && url.endsWith(path));
    if (which === -1) return realFetch(input, init);
    waiting[which] = null;
    return new Promise((resolve, reject) => {
      realFetch(input, init).then((response) => {
        held.push(() => resolve(response));
        if (held.length === 2) held.forEach((release) => release());
      }, reject);
    });
  };
})();`;

let host: HostUnderTest | undefined;

afterEach(async () => {
  await host?.stop();
  host = undefined;
});

it.each([
  { name: 'as the service answers', together: false },
  { name: 'with the refresh and the profile answered together', together: true },
])('shows the main screen of a stored session well before the fallback, $name', async ({ together }) => {
  const person = await registerPerson('returning');
  await shareServer(person, []);
  host = await startHost([], {
    env: { VELMORA_TEST_PAGE_SCRIPT: startScript(storedSession(person), together) },
  });

  await waitForWindow(MAIN_WINDOW_TITLE, SHOW_FALLBACK_MS + 5_000);
  const marks = await host.page.waitFor<Record<string, number>>(
    `const marks = Object.fromEntries(performance.getEntriesByType('mark').map((mark) => [mark.name, mark.startTime]));
     return marks['velmora:show-requested'] === undefined ? null : marks;`,
    SHOW_FALLBACK_MS,
  );
  const askedAfterRender = marks['velmora:show-requested']! - marks['velmora:first-render']!;
  expect(askedAfterRender).toBeLessThan(ASKED_WITHIN_MS);
  const screen = await host.page.execute<string | null>(
    'return document.querySelector(".app-root")?.getAttribute("data-screen") ?? null',
  );
  expect(screen).toBe('main');
});
