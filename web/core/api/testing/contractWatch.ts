import { answerProblem, plainAnswer } from '@velmora/contract';
import { HttpResponse } from 'msw';
import type { SetupServer } from 'msw/node';
import { afterEach, expect } from 'vitest';
import { apiUrl } from '../request';

const apiBase = new URL(apiUrl(''));

/** The API path of a request to the service, or null for anything else it fetches. */
function apiPathOf(url: URL): string | null {
  if (url.origin !== apiBase.origin || !url.pathname.startsWith(`${apiBase.pathname}/`)) return null;
  return url.pathname.slice(apiBase.pathname.length);
}

async function bodyOf(response: Response): Promise<unknown> {
  const text = await response.text();
  if (text === '') return undefined;
  try {
    return JSON.parse(text) as unknown;
  } catch {
    return text;
  }
}

/** Why the real service could not have given this answer to this request; empty when it could. */
export async function offContract(request: Request, response: Response): Promise<string> {
  const path = apiPathOf(new URL(request.url));
  if (path === null) return '';
  return answerProblem(request.method, path, response.status, await bodyOf(response.clone()));
}

/**
 * The plainest answer the service could give to a request (empty texts, zeros, empty lists; 204 where
 * the route answers no body); 404 for a path no route has.
 */
export function plainServiceAnswer(method: string, url: URL): Response {
  const path = apiPathOf(url);
  const plain = path === null ? undefined : plainAnswer(method, path);
  if (plain === undefined) return HttpResponse.json({ error: { message: 'Не найдено' } }, { status: 404 });
  if (plain.body === undefined) return new HttpResponse(null, { status: plain.status });
  return HttpResponse.json(plain.body, { status: plain.status });
}

export interface ContractWatch {
  /** Lets the answers until the end of the test leave the contract: for tests of how the client
   * copes with an answer the service does not give. */
  allowOffContract(): void;
}

/**
 * Fails each test in which a fake of the service (any handler of `server`) answered something the
 * service could not, naming the route, the status and what the contract says about it.
 */
export function watchContract(server: SetupServer): ContractWatch {
  const problems: string[] = [];
  let allowed = false;
  server.events.on('response:mocked', async ({ request, response }) => {
    const problem = await offContract(request, response);
    if (problem !== '' && !allowed) problems.push(problem);
  });
  afterEach(() => {
    const found = problems.splice(0);
    allowed = false;
    expect(found, 'the fake service answered off the contract').toEqual([]);
  });
  return {
    allowOffContract() {
      allowed = true;
    },
  };
}
