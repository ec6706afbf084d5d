import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { errorOf, serverWith, type ServerFixture } from './support/fixtures.js';
import { startTestService, type TestService, type TestUser } from './support/harness.js';

// Bodies, path values and queries the routes' schemas refuse, sent over real HTTP. Each must answer
// 400 with a Russian message that says what is wrong, before the handler changes anything.
let service: TestService;
let owner: TestUser;
let server: ServerFixture;

beforeAll(async () => {
  service = await startTestService({}, { network: true });
  owner = await service.signUp('Хозяйка');
  server = await serverWith(service, owner);
});
afterAll(() => service.close());

/** Fills "{server}", "{channel}" and "{role}" in a path with the fixture's ids. */
const pathOf = (template: string) =>
  template
    .replace('{server}', server.id)
    .replace('{channel}', server.generalId)
    .replace('{role}', server.everyoneRoleId);

type Refusal = [what: string, method: string, path: string, body: unknown, message: string | RegExp];

async function expectRefused([, method, path, body, message]: Refusal) {
  const response = await service.call(method, pathOf(path), { token: owner.token, body });
  expect(response.statusCode).toBe(400);
  expect(errorOf(response)).toMatch(message);
}

const LONG_URL = `https://cdn.example/${'a'.repeat(2100)}.png`;

describe('refused input', () => {
  it.each<Refusal>([
    ['a 33-letter name', 'PATCH', '/users/@me', { username: 'я'.repeat(33) }, 'от 2 до 32'],
    ['a name that is a number', 'PATCH', '/users/@me', { username: 42 }, '«username»'],
    ['a 191-letter bio', 'PATCH', '/users/@me', { bio: 'б'.repeat(191) }, '«О себе» — не больше 190'],
    ['a tag that is a number', 'PATCH', '/users/@me', { discriminator: 1234 }, '«discriminator»'],
    ['an avatar address over 2048', 'PATCH', '/users/@me', { avatar_url: LONG_URL }, '«avatar_url»'],
    ['a list for a body', 'PATCH', '/users/@me', [{ bio: 'x' }], 'JSON-объект'],
    ['an unknown status', 'POST', '/users/@me/presence', { status: 'away' }, '«status»'],
    ['a streaming flag as text', 'POST', '/users/@me/presence', { streaming: 'yes' }, '«streaming»'],
    ['a server tag without its field', 'PUT', '/users/@me/server-tag', {}, '«server_id»'],
    ['a server tag id as a number', 'PUT', '/users/@me/server-tag', { server_id: 7 }, '«server_id»'],
  ])('of the user: %s', async (...refusal) => expectRefused(refusal));

  it.each<Refusal>([
    ['a new server without a name', 'POST', '/servers', {}, 'Укажите поле «name»'],
    ['a new server without a body', 'POST', '/servers', undefined, 'JSON-объект'],
    ['a 65-letter server name', 'POST', '/servers', { name: 'с'.repeat(65) }, 'от 1 до 64'],
    [
      'a 51-letter description',
      'PATCH',
      '/servers/{server}',
      { description: 'о'.repeat(51) },
      'не больше 50',
    ],
    ['a listing flag as text', 'PATCH', '/servers/{server}', { discoverable: 'yes' }, '«discoverable»'],
    ['a seven-letter tag', 'PATCH', '/servers/{server}', { tag: 'ABCDEFG' }, 'от 2 до 6'],
    ['a server id that is a number', 'PATCH', '/servers/{server}', { slug: 12345 }, '«slug»'],
    ['a 33-letter nickname', 'PATCH', '/servers/{server}/members/@me', { nickname: 'н'.repeat(33) }, 'Ник'],
    ['a 65-letter role name', 'POST', '/servers/{server}/roles', { name: 'р'.repeat(65) }, 'от 1 до 64'],
    [
      'a role colour of nine',
      'POST',
      '/servers/{server}/roles',
      { name: 'р', color: '#12345678' },
      '#RRGGBB',
    ],
    ['permissions as text', 'PATCH', '/servers/{server}/roles/{role}', { permissions: '8' }, '«permissions»'],
    // Bit operations see only the low 32 bits: 2^32 + 1 would pass the unknown-bits check as 1.
    [
      'permissions past 31 bits',
      'PATCH',
      '/servers/{server}/roles/{role}',
      { permissions: 2 ** 32 + 1 },
      '«permissions»',
    ],
    ['a role position of 0', 'PATCH', '/servers/{server}/roles/{role}', { position: 0 }, 'больше 0'],
  ])('of servers and roles: %s', async (...refusal) => expectRefused(refusal));

  const attachment = {
    file_name: 'a.png',
    content_type: 'image/png',
    size_bytes: 10,
    storage_url: '/uploads/a',
  };
  it.each<Refusal>([
    [
      'a 65-letter channel name',
      'POST',
      '/servers/{server}/channels',
      { name: 'к'.repeat(65) },
      'от 1 до 64',
    ],
    [
      'an unknown channel type',
      'POST',
      '/servers/{server}/channels',
      { name: 'к', channel_type: 'forum' },
      'тип канала',
    ],
    [
      'roles as one text',
      'POST',
      '/servers/{server}/channels',
      { name: 'к', allowed_role_ids: 'x' },
      '«allowed_role_ids»',
    ],
    [
      'a topic over the rules length',
      'PATCH',
      '/channels/{channel}',
      { topic: 'т'.repeat(65_537) },
      '«topic»',
    ],
    [
      'slow mode over six hours',
      'PATCH',
      '/channels/{channel}',
      { slowmode_seconds: 21_601 },
      'от 0 до 6 часов',
    ],
    ['a user limit of 1000', 'PATCH', '/channels/{channel}', { user_limit: 1000 }, 'от 1 до 999'],
    ['a user limit as text', 'PATCH', '/channels/{channel}', { user_limit: '5' }, '«user_limit»'],
    ['a position below 0', 'PATCH', '/channels/{channel}', { position: -1 }, 'Некорректная позиция'],
  ])('of channels: %s', async (...refusal) => expectRefused(refusal));

  it.each<Refusal>([
    ['4001 letters', 'POST', '/channels/{channel}/messages', { content: 'с'.repeat(4001) }, 'длиннее 4000'],
    ['a text that is a number', 'POST', '/channels/{channel}/messages', { content: 4 }, '«content»'],
    [
      'an empty nonce',
      'POST',
      '/channels/{channel}/messages',
      { content: 'а', client_nonce: '' },
      'client_nonce',
    ],
    [
      'a reply to a number',
      'POST',
      '/channels/{channel}/messages',
      { content: 'а', reply_to_message_id: 5 },
      '«reply_to_message_id»',
    ],
    [
      'eleven attachments',
      'POST',
      '/channels/{channel}/messages',
      { attachments: Array(11).fill(attachment) },
      'Не больше 10',
    ],
    [
      'an empty attachment',
      'POST',
      '/channels/{channel}/messages',
      { attachments: [{ ...attachment, size_bytes: 0 }] },
      'размер вложения',
    ],
    [
      'an attachment without an address',
      'POST',
      '/channels/{channel}/messages',
      { attachments: [{ ...attachment, storage_url: undefined }] },
      '«storage_url»',
    ],
    // The schema answers before the handler looks the message up.
    ['an edit of 4001 letters', 'PATCH', '/messages/unknown', { content: 'с'.repeat(4001) }, 'длиннее 4000'],
    [
      'a 65-letter reaction',
      'PUT',
      `/channels/{channel}/messages/unknown/reactions/${'r'.repeat(65)}`,
      undefined,
      'Некорректная реакция',
    ],
    ['a conversation without a friend', 'POST', '/users/@me/dms', {}, '«friend_id»'],
    [
      'a 65-letter group name',
      'POST',
      '/users/@me/group-dms',
      { name: 'г'.repeat(65), member_ids: ['a'] },
      'Название группы',
    ],
    [
      'a group of eleven',
      'POST',
      '/users/@me/group-dms',
      { name: 'г', member_ids: Array.from({ length: 11 }, (_, i) => `u${i}`) },
      'от 1 до 9 друзей',
    ],
    [
      'a direct message of 4001 letters',
      'POST',
      '/users/@me/dms/unknown/messages',
      { content: 'с'.repeat(4001) },
      'длиннее 4000',
    ],
  ])('of messages: %s', async (...refusal) => expectRefused(refusal));

  // The target need not exist: the schema answers before anyone is looked up.
  const member = '/servers/{server}/members/someone';
  it.each<Refusal>([
    [
      'a time-out of 28 days and a second',
      'PATCH',
      `${member}/timeout`,
      { timeout_seconds: 2_419_201 },
      'до 28 дней',
    ],
    ['a time-out without its length', 'PATCH', `${member}/timeout`, {}, '«timeout_seconds»'],
    [
      'a 513-letter reason',
      'PATCH',
      `${member}/timeout`,
      { timeout_seconds: 60, reason: 'п'.repeat(513) },
      'Причина',
    ],
    ['a ban reason that is a number', 'PUT', '/servers/{server}/bans/someone', { reason: 5 }, '«reason»'],
    ['a server mute as text', 'PATCH', `${member}/voice-state`, { server_muted: 'yes' }, '«server_muted»'],
    [
      'a friend by a 101-letter name',
      'POST',
      '/users/@me/friend-requests',
      { username: 'д'.repeat(101) },
      '«username»',
    ],
    ['a friend by a numeric id', 'POST', '/users/@me/friend-requests', { user_id: 5 }, '«user_id»'],
    [
      'a friend by a 255-letter e-mail',
      'POST',
      '/users/@me/friend-requests',
      { email: 'e'.repeat(255) },
      '«email»',
    ],
    ['a friend named nowhere', 'POST', '/users/@me/friend-requests', {}, 'имя#0000 или id'],
  ])('of moderation and friends: %s', async (...refusal) => expectRefused(refusal));

  it.each<Refusal>([
    ['101 units of fuel', 'POST', '/servers/{server}/fuel', { count: 101 }, 'от 1 до 100'],
    ['units as text', 'POST', '/servers/{server}/fuel', { count: '1' }, '«count»'],
    ['a return without a count', 'DELETE', '/servers/{server}/fuel', {}, '«count»'],
    [
      'a 33-letter emoji name',
      'POST',
      '/servers/{server}/emojis',
      { name: 'e'.repeat(33), image_url: '/uploads/a' },
      'Имя эмодзи',
    ],
    ['an emoji without a picture', 'POST', '/servers/{server}/emojis', { name: 'ok' }, '«image_url»'],
    ['an unknown kind of purchase', 'POST', '/payments', { item_type: 'car' }, 'Неизвестный тип товара'],
    ['a purchase of nothing', 'POST', '/payments', {}, '«item_type»'],
    [
      'a product id that is a number',
      'POST',
      '/payments',
      { item_type: 'cosmetic', item_id: 5 },
      '«item_id»',
    ],
    ['a badge flag as text', 'PUT', '/dev/users/someone/verified', { verified: 'yes' }, '«verified»'],
  ])('of levels, payments and badges: %s', async (...refusal) => expectRefused(refusal));

  it.each<Refusal>([
    ['a sign-in without a password', 'POST', '/auth/login', { email: 'a@b.test' }, '«password»'],
    ['a refresh token that is a number', 'POST', '/auth/refresh', { refresh_token: 1 }, '«refresh_token»'],
    [
      'a ticket in an unknown category',
      'POST',
      '/support/tickets',
      { email: 'a@b.test', name: 'Аня', category: 'x', subject: 'т', message: 'с' },
      'Неизвестная категория',
    ],
    ['an unknown catalogue tab', 'GET', '/servers/discover?tab=best', undefined, 'Неизвестный раздел'],
  ])('of sign-in, support and the catalogue: %s', async (...refusal) => expectRefused(refusal));

  it('leaves the profile as it was after a refused change', async () => {
    await service.call('PATCH', '/users/@me', { token: owner.token, body: { username: 'Новая', bio: 5 } });
    const me = (await service.call('GET', '/users/@me', { token: owner.token })).json();
    expect(me).toMatchObject({ username: 'Хозяйка', bio: null });
  });

  it('ignores fields no route reads', async () => {
    const response = await service.call('PATCH', '/users/@me', {
      token: owner.token,
      body: { bio: 'привет', is_admin: true },
    });
    expect(response.statusCode).toBe(200);
    expect(response.json()).toMatchObject({ bio: 'привет' });
    expect(response.json()).not.toHaveProperty('is_admin');
  });

  it.each([
    ['a route without a query of its own', 'GET', '/servers?page=1&page=2'],
    ['a route with path values', 'GET', '/servers/{server}/members?x=a&x=b'],
    ['a key the catalogue does not read', 'GET', '/servers/discover?tab=all&x=a&x=b'],
  ])('answers a repeated query key on %s with 400', async (_what, method, path) => {
    const response = await service.call(method, pathOf(path), { token: owner.token });
    expect(response.statusCode).toBe(400);
    expect(errorOf(response)).toMatch(/«page»|«x»/);
  });
});
