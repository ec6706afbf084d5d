import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { startWithUser, type TestService, type TestUser } from './support/harness.js';

let service: TestService;
let user: TestUser;

beforeAll(async () => {
  ({ service, user } = await startWithUser('Routes'));
});
afterAll(() => service.close());

// Every operation the client calls, with made-up ids: each must reach its own handler, which may refuse
// the ids, rather than fall through to the "no such route" answer.
const OPERATIONS: [method: string, path: string][] = [
  ['GET', '/client/bootstrap'],
  ['POST', '/uploads?server_id=s1'],
  ['POST', '/auth/register'],
  ['POST', '/auth/email/verify'],
  ['POST', '/auth/email/resend'],
  ['POST', '/auth/login'],
  ['POST', '/auth/refresh'],
  ['POST', '/auth/password/forgot'],
  ['POST', '/auth/password/reset'],
  ['PATCH', '/auth/password'],
  ['POST', '/auth/logout'],
  ['GET', '/auth/sessions'],
  ['DELETE', '/auth/sessions/x1'],
  ['DELETE', '/auth/sessions'],
  ['GET', '/users/@me'],
  ['GET', '/users/u1'],
  ['PATCH', '/users/@me'],
  ['GET', '/users/@me/mentions'],
  ['POST', '/users/@me/presence'],
  ['PUT', '/users/@me/server-tag'],
  ['GET', '/users/@me/friends'],
  ['GET', '/users/@me/friends/online'],
  ['GET', '/users/@me/friend-requests'],
  ['POST', '/users/@me/friend-requests'],
  ['POST', '/users/@me/friend-requests/r1/accept'],
  ['DELETE', '/users/@me/friend-requests/r1'],
  ['DELETE', '/users/@me/friends/u1'],
  ['GET', '/users/@me/blocks'],
  ['POST', '/users/@me/blocks/u1'],
  ['DELETE', '/users/@me/blocks/u1'],
  ['GET', '/users/@me/dms'],
  ['POST', '/users/@me/dms'],
  ['POST', '/users/@me/group-dms'],
  ['GET', '/users/@me/dms/d1/messages'],
  ['POST', '/users/@me/dms/d1/messages'],
  ['GET', '/servers'],
  ['POST', '/servers'],
  ['PATCH', '/servers/s1'],
  ['DELETE', '/servers/s1'],
  ['GET', '/servers/discover?tab=all&q=x'],
  ['POST', '/servers/s1/join'],
  ['POST', '/servers/s1/invites'],
  ['POST', '/invites/c1/join'],
  ['GET', '/servers/s1/members/@me'],
  ['PATCH', '/servers/s1/members/@me'],
  ['GET', '/servers/s1/emojis'],
  ['POST', '/servers/s1/emojis'],
  ['DELETE', '/servers/s1/emojis/e1'],
  ['GET', '/servers/s1/fuel'],
  ['POST', '/servers/s1/fuel'],
  ['DELETE', '/servers/s1/fuel'],
  ['GET', '/servers/s1/members'],
  ['GET', '/servers/s1/roles'],
  ['POST', '/servers/s1/roles'],
  ['PATCH', '/servers/s1/roles/r1'],
  ['DELETE', '/servers/s1/roles/r1'],
  ['PUT', '/servers/s1/members/u1/roles/r1'],
  ['DELETE', '/servers/s1/members/u1/roles/r1'],
  ['DELETE', '/servers/s1/members/u1'],
  ['PUT', '/servers/s1/bans/u1'],
  ['DELETE', '/servers/s1/bans/u1'],
  ['PATCH', '/servers/s1/members/u1/timeout'],
  ['GET', '/servers/s1/bans'],
  ['GET', '/servers/s1/audit-log'],
  ['PATCH', '/servers/s1/members/u1/voice-state'],
  ['GET', '/servers/s1/channels'],
  ['POST', '/servers/s1/channels'],
  ['PATCH', '/channels/c1'],
  ['DELETE', '/channels/c1'],
  ['POST', '/channels/c1/voice-token'],
  ['POST', '/channels/c1/screen-token'],
  ['GET', '/channels/c1/messages'],
  ['GET', '/channels/c1/pins'],
  ['POST', '/channels/c1/messages'],
  ['PATCH', '/messages/m1'],
  ['DELETE', '/messages/m1'],
  ['PUT', '/channels/c1/messages/m1/pin'],
  ['DELETE', '/channels/c1/messages/m1/pin'],
  ['GET', '/channels/c1/messages/m1/reactions/_'],
  ['GET', `/channels/c1/messages/m1/reactions/${encodeURIComponent('👍')}/users`],
  ['PUT', `/channels/c1/messages/m1/reactions/${encodeURIComponent('👍')}`],
  ['DELETE', `/channels/c1/messages/m1/reactions/${encodeURIComponent('👍')}`],
  ['POST', '/channels/c1/typing'],
  ['GET', '/stickers/packs'],
  ['GET', '/cosmetics'],
  ['POST', '/cosmetics/x1/apply'],
  ['POST', '/payments'],
  ['GET', '/site/ads?placement=client_home'],
  ['POST', '/support/tickets'],
  ['GET', '/support/tickets/t1'],
  ['POST', '/support/tickets/t1/messages'],
  ['GET', `/games/lookup?name=${encodeURIComponent('Dota 2')}`],
];

describe('operations the client calls', () => {
  it.each(OPERATIONS)('%s %s has a handler', async (method, path) => {
    const response = await service.call(method, path, { token: user.token, body: {} });
    const answer = response.body === '' ? undefined : response.json();
    expect(answer?.error?.message).not.toBe('Не найдено');
    expect(response.statusCode).not.toBe(500);
  });
});
