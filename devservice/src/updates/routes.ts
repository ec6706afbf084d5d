import { createReadStream } from 'node:fs';
import { stat } from 'node:fs/promises';
import { extname, join } from 'node:path';
import type { FastifyInstance } from 'fastify';
import type { ServiceContext } from '../context.js';
import { notFound } from '../http/errors.js';

const FILE_NAME = /^[A-Za-z0-9][A-Za-z0-9._-]*$/;
const CONTENT_TYPES: Record<string, string> = {
  '.json': 'application/json; charset=utf-8',
  '.sig': 'text/plain; charset=utf-8',
  '.minisig': 'text/plain; charset=utf-8',
};

export const updatesDir = (dataDir: string): string => join(dataDir, 'updates');

/** Serves the manifest and the signed packages an operator placed in the data folder's "updates". */
export function registerUpdateFiles(app: FastifyInstance, ctx: ServiceContext): void {
  const folder = updatesDir(ctx.config.dataDir);
  app.get<{ Params: { file: string } }>('/updates/:file', async (request, reply) => {
    const { file } = request.params;
    const path = join(folder, file);
    const info = FILE_NAME.test(file) ? await stat(path).catch(() => undefined) : undefined;
    if (info === undefined || !info.isFile()) throw notFound('Файл обновления не найден');
    return reply
      .header('Content-Type', CONTENT_TYPES[extname(file).toLowerCase()] ?? 'application/octet-stream')
      .header('Content-Length', info.size)
      .header('Cache-Control', 'no-cache')
      .send(createReadStream(path));
  });
}
