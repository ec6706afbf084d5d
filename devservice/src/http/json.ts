import type { FastifyInstance } from 'fastify';
import { badRequest } from './errors.js';

export const JSON_BODY_LIMIT = 1024 * 1024;

// The client sends "Content-Type: application/json" on every request, also on GET and DELETE without a
// body, so an empty body is no body rather than malformed JSON.
// The framework's own parser refuses "__proto__" and "constructor.prototype" keys, so no body can
// poison the prototypes of the objects handlers build from it.
export function registerJsonParser(app: FastifyInstance): void {
  const parseGuarded = app.getDefaultJsonParser('error', 'error');
  app.removeContentTypeParser('application/json');
  app.addContentTypeParser(
    'application/json',
    { parseAs: 'string', bodyLimit: JSON_BODY_LIMIT },
    (request, text, done) => {
      const source = String(text);
      if (source.trim() === '') return done(null, undefined);
      parseGuarded(request, source, (error, value) =>
        error ? done(badRequest('Некорректный JSON в теле запроса'), undefined) : done(null, value),
      );
    },
  );
}
