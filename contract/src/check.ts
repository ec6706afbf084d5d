// Whether an answer is one the service could give: for the test fakes of the service, which must not
// answer what the real one never would, and for the service's own tests of what it answers.
import type { TSchema } from 'typebox';
import { Value } from 'typebox/value';
import { FRAMES } from './frames.js';
import { ErrorBody } from './records.js';
import { matchRoute } from './routes.js';

/** The first few places where `value` breaks `schema`, as one line; empty when it fits. */
export function schemaErrors(schema: TSchema, value: unknown): string {
  if (Value.Check(schema, value)) return '';
  return Value.Errors(schema, value)
    .slice(0, 3)
    .map((error) => `${error.instancePath || '/'} ${error.message}`)
    .join('; ');
}

/**
 * Why the service could not answer `status` with `body` (parsed JSON; undefined for none) to this
 * request, naming the route and the schema's complaint; empty when it could. `path` is relative to
 * the API base, without query.
 */
export function answerProblem(method: string, path: string, status: number, body: unknown): string {
  const matched = matchRoute(method, path);
  if (matched === undefined) return `${method} ${path}: the service has no such route`;
  const where = `${matched.name} (${method} ${matched.contract.url}) answering ${status}`;
  if (status >= 400) {
    const errors = schemaErrors(ErrorBody, body);
    return errors === '' ? '' : `${where}: the body is not { error: { message } }: ${errors}`;
  }
  const schema = (matched.contract.response as Record<number, TSchema | undefined>)[status];
  if (schema === undefined) return `${where}: the route never answers this status`;
  if (status === 204) return body === undefined ? '' : `${where}: a 204 answer carries no body`;
  const errors = schemaErrors(schema, body);
  return errors === '' ? '' : `${where}: ${errors}`;
}

/** Why a gateway frame breaks its schema (an unknown op included); empty when it fits. */
export function frameProblem(frame: unknown): string {
  const op = (frame as { op?: unknown } | null)?.op;
  const schema = typeof op === 'string' ? (FRAMES as Record<string, TSchema>)[op] : undefined;
  if (schema === undefined) return `frame with unknown op ${JSON.stringify(op)}`;
  const errors = schemaErrors(schema, frame);
  return errors === '' ? '' : `${op} frame: ${errors}`;
}

/**
 * The plainest answer the service could give to this request (its first success status, with a body
 * made of empty texts, zeros, falses and empty lists), for fakes that were told nothing more; none
 * for a path no route has.
 */
export function plainAnswer(method: string, path: string): { status: number; body: unknown } | undefined {
  const matched = matchRoute(method, path);
  if (matched === undefined) return undefined;
  const [status, schema] = Object.entries(matched.contract.response)[0] as [string, TSchema];
  return { status: Number(status), body: status === '204' ? undefined : Value.Create(schema) };
}
