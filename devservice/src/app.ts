import { existsSync } from 'node:fs';
import fastifyStatic from '@fastify/static';
import Fastify, { type FastifyInstance } from 'fastify';
import type { ServiceConfig } from './config.js';

export const API_PREFIX = '/api/v1';

export async function buildService(config: ServiceConfig): Promise<FastifyInstance> {
  const app = Fastify({ logger: false });

  app.get(`${API_PREFIX}/client/bootstrap`, async () => ({
    announcements: [],
    feature_flags: {},
    sounds: [],
  }));

  await registerWebBuild(app, config.webRoot);
  return app;
}

// The web build is served at "/" with the single-page fallback, so a plain browser gets the same
// application as the desktop host.
async function registerWebBuild(app: FastifyInstance, webRoot: string): Promise<void> {
  const hasWebBuild = existsSync(webRoot);
  if (hasWebBuild) {
    await app.register(fastifyStatic, { root: webRoot, index: ['index.html'] });
  }
  app.setNotFoundHandler((request, reply) => {
    const isPageRoute = request.method === 'GET' && !request.url.startsWith(`${API_PREFIX}/`);
    if (isPageRoute && hasWebBuild) return reply.type('text/html; charset=utf-8').sendFile('index.html');
    return reply.code(404).send({ error: { message: 'Не найдено' } });
  });
}
