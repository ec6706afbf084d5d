import { HttpResponse } from 'msw';
import { describe, expect, it } from 'vitest';
import { apiUrl } from '../request';
import { offContract, plainServiceAnswer } from './contractWatch';

const request = (method: string, path: string) => new Request(apiUrl(path), { method });
const friend = { id: 'u2', username: 'boris', discriminator: '0042' };

describe('what the real service could answer', () => {
  it.each([
    ['GET', '/users/@me/friends', HttpResponse.json([friend]), ''],
    [
      'GET',
      '/users/@me/friends',
      HttpResponse.json([{ ...friend, id: 7 }]),
      'listFriends (GET /users/@me/friends) answering 200: /0/id',
    ],
    ['POST', '/users/@me/friend-requests', new HttpResponse(null, { status: 204 }), ''],
    [
      'POST',
      '/users/@me/friend-requests',
      HttpResponse.json({}),
      'sendFriendRequest (POST /users/@me/friend-requests) answering 200',
    ],
    [
      'DELETE',
      '/messages/m1',
      HttpResponse.json({}),
      'deleteMessage (DELETE /messages/:messageId) answering 200: the route never answers this status',
    ],
    ['GET', '/users/@me', HttpResponse.json({ error: { message: 'Требуется вход' } }, { status: 401 }), ''],
    [
      'GET',
      '/users/@me',
      new HttpResponse('<html>', { status: 502 }),
      'me (GET /users/@me) answering 502: the body is not { error: { message } }',
    ],
    ['GET', '/no/such/route', HttpResponse.json({}), 'GET /no/such/route: the service has no such route'],
  ])('%s %s', async (method, path, response, problem) => {
    const found = await offContract(request(method, path), response);
    if (problem === '') expect(found).toBe('');
    else expect(found).toContain(problem);
  });

  it('leaves alone what the page fetches from elsewhere', async () => {
    const found = await offContract(
      new Request('http://service.test/updates/latest.json'),
      HttpResponse.json(1),
    );
    expect(found).toBe('');
  });

  it.each([
    ['GET', '/users/@me/friend-requests'],
    ['GET', '/users/@me'],
    ['POST', '/channels/c1/messages'],
    ['DELETE', '/servers/s1'],
  ])('answers %s %s with the plainest answer the contract allows', async (method, path) => {
    const url = new URL(apiUrl(path));
    const answer = plainServiceAnswer(method, url);
    expect(await offContract(request(method, path), answer)).toBe('');
  });
});
