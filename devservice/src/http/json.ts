import type { FastifyInstance } from 'fastify';
import { badRequest } from './errors.js';

export const JSON_BODY_LIMIT = 1024 * 1024;

// The client sends "Content-Type: application/json" on every request, also on GET and DELETE without a
// body, so an empty body is no body rather than malformed JSON.
export function registerJsonParser(app: FastifyInstance): void {
  app.removeContentTypeParser('application/json');
  app.addContentTypeParser(
    'application/json',
    { parseAs: 'string', bodyLimit: JSON_BODY_LIMIT },
    (_request, text, done) => {
      const source = String(text);
      if (source.trim() === '') return done(null, undefined);
      try {
        done(null, JSON.parse(source));
      } catch {
        done(badRequest('Некорректный JSON в теле запроса'), undefined);
      }
    },
  );
}
