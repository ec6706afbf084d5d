import { http, type HttpHandler } from 'msw';

export interface RecordedCall {
  method: string;
  path: string;
  auth: string | null;
  body: unknown;
}

/** An msw handler for `api` + `path` that records each call (method, bearer, JSON body) into
 * `calls` before it answers with `reply`. */
export function recordedRoute(
  calls: RecordedCall[],
  method: 'get' | 'post' | 'patch' | 'delete',
  api: string,
  path: string,
  reply: () => Response,
): HttpHandler {
  return http[method](`${api}${path}`, async ({ request }) => {
    const text = await request.text();
    calls.push({
      method: request.method,
      path,
      auth: request.headers.get('Authorization'),
      body: text ? JSON.parse(text) : null,
    });
    return reply();
  });
}
