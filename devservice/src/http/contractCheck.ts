import { answerProblem } from '@velmora/contract';
import type { FastifyInstance } from 'fastify';

function parsed(payload: unknown): unknown {
  if (typeof payload !== 'string' || payload === '') return undefined;
  try {
    return JSON.parse(payload) as unknown;
  } catch {
    return payload;
  }
}

/**
 * Every JSON answer of the API is checked against its route's contract; one that breaks it is
 * replaced by a 500 whose message names the route, the status and the schema's complaint, so the
 * route fails its own tests.
 */
export function checkAnswers(api: FastifyInstance, prefix: string): void {
  api.addHook('onSend', async (request, reply, payload) => {
    const path = request.url.split('?')[0]!.slice(prefix.length);
    const type = String(reply.getHeader('content-type') ?? '');
    if (payload !== undefined && payload !== null && payload !== '' && !type.startsWith('application/json')) {
      return payload;
    }
    const problem = answerProblem(request.method, path, reply.statusCode, parsed(payload));
    if (problem === '') return payload;
    void reply.code(500).header('content-type', 'application/json; charset=utf-8');
    return JSON.stringify({ error: { message: `Answer off the contract: ${problem}` } });
  });
}
