import Fastify from 'fastify';
import { describe, expect, it } from 'vitest';
import { assertFrameOnContract } from '../src/gateway/frameCheck.js';
import { checkAnswers } from '../src/http/contractCheck.js';

const friend = { id: 'u2', username: 'boris', discriminator: '0042' };

async function serviceAnswering(answer: unknown, status = 200) {
  const app = Fastify();
  await app.register(
    async (api) => {
      checkAnswers(api, '/api/v1');
      api.get('/users/@me/friends', async (_request, reply) => reply.code(status).send(answer));
    },
    { prefix: '/api/v1' },
  );
  return app.inject({ method: 'GET', url: '/api/v1/users/@me/friends' });
}

describe('answers checked against the contract under test', () => {
  it('lets an answer on the contract through unchanged', async () => {
    const response = await serviceAnswering([friend]);
    expect(response.statusCode).toBe(200);
    expect(response.json()).toEqual([friend]);
  });

  it.each([
    [[{ ...friend, id: 7 }], 200, 'listFriends (GET /users/@me/friends) answering 200: /0/id'],
    [
      { detail: 'нет' },
      403,
      'listFriends (GET /users/@me/friends) answering 403: the body is not { error: { message } }',
    ],
  ])(
    'turns %j answered with %i into a failure naming the route and the fault',
    async (answer, status, named) => {
      const response = await serviceAnswering(answer, status);
      expect(response.statusCode).toBe(500);
      expect(response.json().error.message).toContain(named);
    },
  );
});

describe('gateway frames checked against the contract under test', () => {
  it.each([
    [
      { op: 'message.unpin', d: { channel_id: 'c1' } },
      'message.unpin frame: /d must have required properties message_id',
    ],
    [{ op: 'presence.online', d: { user_id: 'u1', online: 'yes' } }, 'presence.online frame: /d/online'],
    [{ op: 'message.removed', d: {} }, 'frame with unknown op "message.removed"'],
  ])('refuses %j', (frame, named) => {
    expect(() => assertFrameOnContract(frame)).toThrow(named);
  });

  it('lets a frame on the contract pass', () => {
    expect(() =>
      assertFrameOnContract({ op: 'message.delete', d: { message: { id: 'm1', channel_id: 'c1' } } }),
    ).not.toThrow();
  });
});
