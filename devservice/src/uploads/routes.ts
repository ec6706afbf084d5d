import { createReadStream } from 'node:fs';
import { mkdir } from 'node:fs/promises';
import { join } from 'node:path';
import type { Readable } from 'node:stream';
import type { FastifyInstance, FastifyRequest } from 'fastify';
import type { ServiceContext } from '../context.js';
import type { Db } from '../db/database.js';
import { ApiError, notFound } from '../http/errors.js';
import { isMember } from '../servers/store.js';
import { serverLevel } from '../servers/levels.js';
import { hasLumeo, userById } from '../users/store.js';
import { reconcileUploads, STORED_NAME, storeUpload, tooLarge } from './storage.js';
import { uploadByName, usedBytes } from './store.js';
import { ID, query } from '../http/schemas.js';

const MB = 1024 * 1024;
const DEFAULT_LIMIT = 8 * MB;
const LARGEST_LIMIT = 100 * MB;
const MIME_PATTERN = /^[a-z0-9][a-z0-9!#$&^_.+-]*\/[a-z0-9][a-z0-9!#$&^_.+-]*$/;

/** 8 MB; 100 MB with the subscription; a levelled server raises it for uploads into that server. */
function uploadLimit(db: Db, userId: string, serverId: string | undefined): number {
  const user = userById(db, userId);
  if (user !== undefined && hasLumeo(user)) return LARGEST_LIMIT;
  if (serverId === undefined || !isMember(db, serverId, userId)) return DEFAULT_LIMIT;
  const level = serverLevel(db, serverId);
  return level >= 3 ? LARGEST_LIMIT : level >= 2 ? 50 * MB : DEFAULT_LIMIT;
}

function contentTypeOf(request: FastifyRequest): string {
  const type = (request.headers['content-type'] ?? '').split(';')[0]!.trim().toLowerCase();
  return MIME_PATTERN.test(type) ? type : 'application/octet-stream';
}

export function uploadsDir(dataDir: string): string {
  return join(dataDir, 'uploads');
}

type UploadRoute = { Querystring: { server_id?: string } };

interface Allowance {
  userId: string;
  /** What this one body may take: the file limit, or less when the quota is nearly used up. */
  bytes: number;
}

export async function registerUploadRoutes(app: FastifyInstance, ctx: ServiceContext): Promise<void> {
  const { db, config } = ctx;
  const folder = uploadsDir(config.dataDir);
  await mkdir(folder, { recursive: true, mode: 0o700 });
  reconcileUploads(db, folder);

  const allowanceFor = (request: FastifyRequest<UploadRoute>): Allowance => {
    const { caller } = request;
    const fileLimit = uploadLimit(db, caller.userId, request.query.server_id);
    const quotaLeft = config.limits.uploadQuotaBytes - usedBytes(db, caller.userId);
    if (quotaLeft <= 0) throw new ApiError(413, 'Место для ваших файлов закончилось — удалите ненужные');
    return { userId: caller.userId, bytes: Math.min(fileLimit, quotaLeft) };
  };

  await app.register(async (uploads) => {
    // Raw files of any type reach the handler as the unread request stream.
    uploads.removeAllContentTypeParsers();
    uploads.addContentTypeParser('*', (_request, payload, done) => done(null, payload));
    // A refused body may still be on its way: closing the connection stops the sender.
    uploads.addHook('onSend', async (request, reply) => {
      if (reply.statusCode === 413 && !request.raw.complete) reply.header('Connection', 'close');
    });
    uploads.post<UploadRoute>(
      '/uploads',
      { schema: { querystring: query({ server_id: ID }) } },
      // The body is still unread here: a declared size over the allowance is refused before any of it.
      async (request) => {
        const allowance = allowanceFor(request);
        if (Number(request.headers['content-length'] ?? 0) > allowance.bytes) throw tooLarge(allowance.bytes);
        const name = await storeUpload(db, folder, request.raw as Readable, allowance.bytes, {
          ownerId: allowance.userId,
          contentType: contentTypeOf(request),
        });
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
    const row = STORED_NAME.test(name) ? uploadByName(ctx.db, name) : undefined;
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
