// A stand-in for the service in unit tests: it records every request the page sends and answers
// with whatever the test chose. Call `fakeService()` at the top of a test file.
import { http, HttpResponse } from 'msw';
import { setupServer } from 'msw/node';
import { afterAll, afterEach, beforeAll } from 'vitest';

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
  /** Sets how the service answers from now on (by default: an empty JSON object). */
  answer(responder: Responder): void;
}

const answerEmptyObject: Responder = () => HttpResponse.json({});

export function fakeService(): FakeService {
  const requests: RecordedRequest[] = [];
  let responder = answerEmptyObject;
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
  beforeAll(() => server.listen({ onUnhandledRequest: 'error' }));
  afterEach(() => {
    requests.length = 0;
    responder = answerEmptyObject;
  });
  afterAll(() => server.close());
  return {
    requests,
    answer(next) {
      responder = next;
    },
  };
}
