// A stand-in for the service in unit tests: it records every request the page sends and answers
// with whatever the test chose, as long as the real service could answer that: a test whose answer
// leaves the contract fails, unless it calls `answerOffContract`. Call `fakeService()` at the top of
// a test file.
import { http, HttpResponse } from 'msw';
import { setupServer } from 'msw/node';
import { afterAll, afterEach, beforeAll } from 'vitest';
import { plainServiceAnswer, watchContract } from './testing/contractWatch';

export interface RecordedRequest {
  method: string;
  url: URL;
  headers: Headers;
  /** The body as text; empty when none was sent. */
  body: string;
}

export type Responder = (request: RecordedRequest) => Response | Promise<Response>;

export interface FakeService {
  /** Every request since the test began, in the order they arrived. */
  readonly requests: RecordedRequest[];
  /** Sets how the service answers from now on (by default: the plainest answer its contract allows,
   * such as empty lists and empty texts). */
  answer(responder: Responder): void;
  /** Like `answer`, for a test of how the client copes with answers the service does not give. */
  answerOffContract(responder: Responder): void;
}

const answerPlainly: Responder = ({ method, url }) => plainServiceAnswer(method, url);

export function fakeService(): FakeService {
  const requests: RecordedRequest[] = [];
  let responder = answerPlainly;
  const server = setupServer(
    http.all('*', async ({ request }) => {
      const recorded: RecordedRequest = {
        method: request.method,
        url: new URL(request.url),
        headers: request.headers,
        body: await request.text(),
      };
      requests.push(recorded);
      return responder(recorded);
    }),
  );
  const contract = watchContract(server);
  beforeAll(() => server.listen({ onUnhandledRequest: 'error' }));
  afterEach(() => {
    requests.length = 0;
    responder = answerPlainly;
  });
  afterAll(() => server.close());
  return {
    requests,
    answer(next) {
      responder = next;
    },
    answerOffContract(next) {
      contract.allowOffContract();
      responder = next;
    },
  };
}
