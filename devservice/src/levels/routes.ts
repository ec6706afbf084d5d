import type { FastifyInstance } from 'fastify';
import type { ServiceContext } from '../context.js';
import type { Db } from '../db/database.js';
import { ApiError, badRequest, conflict, notFound } from '../http/errors.js';
import { body, integer, saying, text } from '../http/schemas.js';
import { checkImageUrl, originOf } from '../http/urls.js';
import { requireServerAccess } from '../servers/access.js';
import { emojiSlotsForLevel, serverLevel } from '../servers/levels.js';
import { Permission } from '../servers/permissions.js';
import { ownUpload } from '../uploads/lookup.js';
import { fuelRecord, moveFuel } from './fuel.js';
import { addEmoji, deleteEmoji, emojiCount, emojiNameTaken, emojisOf } from './store.js';

const EMOJI_NAME = /^[a-z0-9_]{2,32}$/;
const EMOJI_TYPES = new Set(['image/png', 'image/webp', 'image/gif']);
const MAX_EMOJI_BYTES = 256 * 1024;
const MAX_FUEL_STEP = 100;

const EMOJI_NAME_RULE = 'Имя эмодзи: 2–32 символа, латиница, цифры и подчёркивание.';

type ServerParams = { Params: { serverId: string } };
type FuelStep = ServerParams & { Body: { count: number } };

const schemas = {
  fuel: body({ count: saying('Количество единиц — от 1 до 100', integer(1, MAX_FUEL_STEP)) }, ['count']),
  emoji: body({ name: saying(EMOJI_NAME_RULE, text(32)), image_url: text(2048) }, ['name', 'image_url']),
};

// Emoji show in every member's messages, so they are small pictures kept by this service rather than
// links elsewhere that could change or track who looks.
function checkEmojiImage(db: Db, url: string, origin: string): void {
  const upload = ownUpload(db, url, origin);
  if (upload === undefined) throw badRequest('Загрузите картинку эмодзи через сервис');
  if (!EMOJI_TYPES.has(upload.content_type) || upload.size_bytes > MAX_EMOJI_BYTES) {
    throw badRequest('Картинка эмодзи — PNG, WebP или GIF до 256 КБ');
  }
}

export function registerLevelRoutes(app: FastifyInstance, ctx: ServiceContext): void {
  const { db, config } = ctx;

  app.get<ServerParams>('/servers/:serverId/fuel', async (request) => {
    const access = requireServerAccess(db, request);
    return fuelRecord(db, config, access.server.id, access.userId);
  });

  app.post<FuelStep>('/servers/:serverId/fuel', { schema: { body: schemas.fuel } }, async (request) => {
    const access = requireServerAccess(db, request);
    const { count } = request.body;
    db.transaction(() => moveFuel(db, config, access.server.id, access.userId, count))();
    return fuelRecord(db, config, access.server.id, access.userId);
  });

  app.delete<FuelStep>('/servers/:serverId/fuel', { schema: { body: schemas.fuel } }, async (request) => {
    const access = requireServerAccess(db, request);
    const { count } = request.body;
    db.transaction(() => moveFuel(db, config, access.server.id, access.userId, -count))();
    return fuelRecord(db, config, access.server.id, access.userId);
  });

  app.get<ServerParams>('/servers/:serverId/emojis', async (request) => {
    const access = requireServerAccess(db, request);
    return emojisOf(db, access.server.id);
  });

  app.post<ServerParams & { Body: { name: string; image_url: string } }>(
    '/servers/:serverId/emojis',
    { schema: { body: schemas.emoji } },
    async (request, reply) => {
      const access = requireServerAccess(db, request, Permission.MANAGE_SERVER);
      const name = request.body.name.trim();
      if (!EMOJI_NAME.test(name)) throw badRequest(EMOJI_NAME_RULE);
      const imageUrl = checkImageUrl(request.body.image_url, 'image_url');
      if (imageUrl === '') throw badRequest('Укажите изображение');
      checkEmojiImage(db, imageUrl, originOf(request));
      if (emojiNameTaken(db, access.server.id, name)) throw conflict('Эмодзи с таким именем уже есть');
      if (emojiCount(db, access.server.id) >= emojiSlotsForLevel(serverLevel(db, access.server.id))) {
        throw new ApiError(422, 'Свободных слотов нет — поднимите уровень топлива.');
      }
      addEmoji(db, { serverId: access.server.id, name, imageUrl, creatorId: access.userId });
      return reply.code(204).send();
    },
  );

  app.delete<{ Params: { serverId: string; emojiId: string } }>(
    '/servers/:serverId/emojis/:emojiId',
    async (request, reply) => {
      const access = requireServerAccess(db, request, Permission.MANAGE_SERVER);
      if (!deleteEmoji(db, access.server.id, request.params.emojiId)) throw notFound('Эмодзи не найден');
      return reply.code(204).send();
    },
  );
}
