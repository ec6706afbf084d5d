import { createReadStream } from 'node:fs';
import { mkdir, writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import type { FastifyInstance, FastifyRequest } from 'fastify';
import type { ServiceContext } from '../context.js';
import type { Db } from '../db/database.js';
import { badRequest, notFound } from '../http/errors.js';
import { requireCaller } from '../http/guard.js';
import { nowIso, randomToken } from '../http/ids.js';
import { isMember } from '../servers/access.js';
import { serverLevel } from '../servers/levels.js';
import { hasLumeo, userById } from '../users/store.js';

const MB = 1024 * 1024;
const DEFAULT_LIMIT = 8 * MB;
const LARGEST_LIMIT = 100 * MB;
const NAME_PATTERN = /^[A-Za-z0-9_-]{16,64}$/;
const MIME_PATTERN = /^[a-z0-9][a-z0-9!#$&^_.+-]*\/[a-z0-9][a-z0-9!#$&^_.+-]*$/;

/** 8 MB; 100 MB with the subscription; a levelled server raises it for uploads into that server. */
function uploadLimit(db: Db, userId: string, serverId: string | undefined): number {
  const user = userById(db, userId);
  if (user !== undefined && hasLumeo(user)) return LARGEST_LIMIT;
  if (serverId === undefined || !isMember(db, serverId, userId)) return DEFAULT_LIMIT;
  const level = serverLevel(db, serverId);
  return level >= 3 ? LARGEST_LIMIT : level >= 2 ? 50 * MB : DEFAULT_LIMIT;
}

const tooLarge = (limit: number) => badRequest(`Файл больше ${limit / MB} МБ`);

function contentTypeOf(request: FastifyRequest): string {
  const type = (request.headers['content-type'] ?? '').split(';')[0]!.trim().toLowerCase();
  return MIME_PATTERN.test(type) ? type : 'application/octet-stream';
}

export function uploadsDir(dataDir: string): string {
  return join(dataDir, 'uploads');
}

type UploadRoute = { Querystring: { server_id?: string } };

export async function registerUploadRoutes(app: FastifyInstance, ctx: ServiceContext): Promise<void> {
  const { db, config } = ctx;
  const folder = uploadsDir(config.dataDir);
  await mkdir(folder, { recursive: true });
  const limits = new WeakMap<FastifyRequest, number>();

  await app.register(async (uploads) => {
    // Raw files of any type; the size is checked against the caller's limit before the body is read.
    uploads.removeAllContentTypeParsers();
    uploads.addContentTypeParser(
      '*',
      { parseAs: 'buffer', bodyLimit: LARGEST_LIMIT },
      (_request, body, done) => done(null, body),
    );
    uploads.post<UploadRoute>(
      '/uploads',
      {
        onRequest: async (request) => {
          const caller = requireCaller(db, request);
          const limit = uploadLimit(db, caller.userId, request.query.server_id);
          if (Number(request.headers['content-length'] ?? 0) > limit) throw tooLarge(limit);
          limits.set(request, limit);
        },
      },
      async (request) => {
        const caller = requireCaller(db, request);
        const limit = limits.get(request) ?? DEFAULT_LIMIT;
        const body = request.body;
        if (!Buffer.isBuffer(body) || body.length === 0) throw badRequest('Пустой файл');
        if (body.length > limit) throw tooLarge(limit);
        const name = randomToken(18);
        await writeFile(join(folder, name), body, { flag: 'wx' });
        db.prepare(
          'INSERT INTO uploads (name, owner_id, content_type, size_bytes, created_at) VALUES (?, ?, ?, ?, ?)',
        ).run(name, caller.userId, contentTypeOf(request), body.length, nowIso());
        return { url: `/uploads/${name}` };
      },
    );
  });
}

/** Serves stored files under "/uploads/…" with their type; they never run as pages of this origin. */
export function registerUploadServing(app: FastifyInstance, ctx: ServiceContext): void {
  const folder = uploadsDir(ctx.config.dataDir);
  app.get<{ Params: { name: string } }>('/uploads/:name', async (request, reply) => {
    const { name } = request.params;
    const row = NAME_PATTERN.test(name)
      ? (ctx.db.prepare('SELECT content_type, size_bytes FROM uploads WHERE name = ?').get(name) as
          { content_type: string; size_bytes: number } | undefined)
      : undefined;
    if (row === undefined) throw notFound('Файл не найден');
    return reply
      .header('Content-Type', row.content_type)
      .header('Content-Length', row.size_bytes)
      .header('X-Content-Type-Options', 'nosniff')
      .header('Content-Security-Policy', "default-src 'none'; sandbox")
      .header('Cache-Control', 'public, max-age=31536000, immutable')
      .send(createReadStream(join(folder, name)));
  });
}
