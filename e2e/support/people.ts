import type { Page } from 'playwright-core';
import type { ChromiumSession } from './chromium.js';
import { SERVICE_URL } from './service.js';
import { openAppWithStorage } from './storage.js';

// People and servers made straight through the local service's API, and pages signed in as them.

export interface Person {
  userId: string;
  username: string;
  email: string;
  password: string;
  token: string;
  refreshToken: string;
}

export async function callService<T>(
  path: string,
  init: { method?: string; token?: string; body?: unknown } = {},
) {
  const response = await fetch(`${SERVICE_URL}/api/v1${path}`, {
    method: init.method ?? (init.body === undefined ? 'GET' : 'POST'),
    headers: {
      ...(init.body === undefined ? {} : { 'Content-Type': 'application/json' }),
      ...(init.token ? { Authorization: `Bearer ${init.token}` } : {}),
    },
    body: init.body === undefined ? undefined : JSON.stringify(init.body),
  });
  if (!response.ok) throw new Error(`${path}: ${response.status} ${await response.text()}`);
  const text = await response.text();
  return (text === '' ? null : JSON.parse(text)) as T;
}

/** The session the application stores for `person`, as it keeps it in local storage. */
export const storedSession = (person: Person): string =>
  JSON.stringify({ accessToken: person.token, refreshToken: person.refreshToken });

/** Local storage that opens the application signed in as `person`, past the first-run screens. */
export const signedInStorage = (person: Person): Record<string, string> => ({
  velmora_session: storedSession(person),
  velmora_onboarding_skipped: '1',
});

/** Posts `content` in the channel as `author`, straight through the service; answers the message's id. */
export async function postMessage(
  author: Person,
  channelId: string,
  content: string,
  attachments: unknown[] = [],
): Promise<string> {
  const message = await callService<{ id: string }>(`/channels/${channelId}/messages`, {
    token: author.token,
    body: { content, client_nonce: crypto.randomUUID(), attachments },
  });
  return message.id;
}

/** Buys a catalogue item for `person` on the service's payment page, as the system browser would. */
export async function buyCosmetic(person: Person, itemId: string): Promise<void> {
  const payment = await callService<{ confirmation_url: string }>('/payments', {
    token: person.token,
    body: { item_type: 'cosmetic', item_id: itemId },
  });
  const confirmed = await fetch(`${payment.confirmation_url}/confirm`, { method: 'POST' });
  if (!confirmed.ok) throw new Error(`paying for ${itemId}: ${confirmed.status}`);
}

/** Uploads a file as `person`; answers its absolute address on the service. */
export async function uploadAs(person: Person, contentType: string, body: string): Promise<string> {
  const response = await fetch(`${SERVICE_URL}/api/v1/uploads`, {
    method: 'POST',
    headers: { 'Content-Type': contentType, Authorization: `Bearer ${person.token}` },
    body,
  });
  if (!response.ok) throw new Error(`upload: ${response.status} ${await response.text()}`);
  return `${SERVICE_URL}${((await response.json()) as { url: string }).url}`;
}

/** A fresh user with a confirmed e-mail. */
export async function registerPerson(username: string): Promise<Person> {
  const email = `${username}-${Date.now()}-${Math.floor(Math.random() * 1e6)}@example.ru`;
  const password = 'messages-password-1';
  const { dev_verification_code: code } = await callService<{ dev_verification_code: string }>(
    '/auth/register',
    {
      body: { username, email, password, accepted_terms: true },
    },
  );
  const tokens = await callService<{ access_token: string; refresh_token: string }>('/auth/email/verify', {
    body: { email, code },
  });
  const me = await callService<{ id: string }>('/users/@me', { token: tokens.access_token });
  return {
    userId: me.id,
    username,
    email,
    password,
    token: tokens.access_token,
    refreshToken: tokens.refresh_token,
  };
}

export interface SharedChannel {
  serverId: string;
  channelId: string;
}

/** A server owned by `owner` that every guest joined by invite; answers its first text channel. */
export async function shareServer(owner: Person, guests: readonly Person[]): Promise<SharedChannel> {
  const server = await callService<{ id: string }>('/servers', {
    token: owner.token,
    body: { name: 'Общий сервер' },
  });
  const { code } = await callService<{ code: string }>(`/servers/${server.id}/invites`, {
    token: owner.token,
    body: {},
  });
  for (const guest of guests) await callService(`/invites/${code}/join`, { token: guest.token, body: {} });
  const channels = await callService<{ id: string; channel_type: string }[]>(
    `/servers/${server.id}/channels`,
    {
      token: owner.token,
    },
  );
  const text = channels.find((channel) => channel.channel_type === 'text');
  if (!text) throw new Error('The new server has no text channel');
  return { serverId: server.id, channelId: text.id };
}

/** A page of the main layout signed in as the person, with the channel open; `prepare` may hook
 * into the page before it first loads. */
export async function openChannelAs(
  session: ChromiumSession,
  person: Person,
  shared: SharedChannel,
  prepare?: (page: Page) => Promise<void>,
): Promise<Page> {
  const page = await session.context.newPage();
  await prepare?.(page);
  const stored = {
    ...signedInStorage(person),
    velmora_active_server_id: shared.serverId,
    velmora_active_channel_id: shared.channelId,
  };
  await openAppWithStorage(page, stored);
  // The start-up load opens the home zone; the rail's pill brings the stored server and channel back.
  await page.locator(`.server-pill[data-server-id="${shared.serverId}"]`).click({ timeout: 15_000 });
  await page.locator('.composer-input:not([disabled])').waitFor({ timeout: 15_000 });
  return page;
}

/** Anna writing and Boris reading in one channel of Anna's new server, each in a browser of their own. */
export async function openAsWriterAndReader(browsers: {
  writer: ChromiumSession;
  reader: ChromiumSession;
}): Promise<{ writer: Page; reader: Page }> {
  const [anna, boris] = await Promise.all([registerPerson('anna'), registerPerson('boris')]);
  const shared = await shareServer(anna, [boris]);
  const [writer, reader] = await Promise.all([
    openChannelAs(browsers.writer, anna, shared),
    openChannelAs(browsers.reader, boris, shared),
  ]);
  return { writer, reader };
}
