import type { FastifyInstance, FastifyRequest } from 'fastify';

export const APP_ORIGIN = 'velmora-app://app';

function ownOrigin(request: FastifyRequest): string {
  return `${request.protocol}://${request.host}`;
}

function allowedOrigin(request: FastifyRequest): string | undefined {
  const origin = request.headers.origin;
  if (origin === undefined) return undefined;
  return origin === APP_ORIGIN || origin === ownOrigin(request) ? origin : undefined;
}

// Only the desktop application's pages and the service's own pages may call the API from a browser
// context; any other origin gets no CORS headers, so its scripts cannot read the answers.
export function registerCors(app: FastifyInstance): void {
  app.addHook('onRequest', async (request, reply) => {
    reply.header('Vary', 'Origin');
    const origin = allowedOrigin(request);
    if (origin !== undefined) reply.header('Access-Control-Allow-Origin', origin);
    const isPreflight = request.method === 'OPTIONS' && request.headers['access-control-request-method'];
    if (!isPreflight) return;
    if (origin === undefined)
      return reply.code(403).send({ error: { message: 'Источник запроса не разрешён' } });
    reply
      .header('Access-Control-Allow-Methods', 'GET, POST, PUT, PATCH, DELETE, OPTIONS')
      .header('Access-Control-Allow-Headers', 'Authorization, Content-Type')
      .header('Access-Control-Max-Age', '600');
    return reply.code(204).send();
  });
}
