import type { FastifyInstance } from 'fastify';
import type { ServiceContext } from '../context.js';
import { badRequest, forbidden, notFound } from '../http/errors.js';
import { originOf } from '../http/urls.js';
import { COSMETICS, type CosmeticKind, SITE_ADS, STICKER_PACKS } from './catalogue.js';
import { catalogueImage, catalogueImagePath } from './images.js';
import { owns } from './ownership.js';
import { updateUserColumns } from '../users/store.js';
import { query, text } from '../http/schemas.js';

/** Which profile field a cosmetic fills when applied; server pictures are applied in server settings. */
const PROFILE_FIELDS: Partial<Record<CosmeticKind, string>> = {
  avatar: 'avatar_url',
  frame: 'avatar_frame_url',
  banner: 'banner_url',
  profile_background: 'profile_background_url',
  profile_frame: 'profile_frame_url',
};

export function registerShopRoutes(app: FastifyInstance, ctx: ServiceContext): void {
  const { db } = ctx;

  // Sticker images are shown as they come, so they are absolute; cosmetics stay relative.
  app.get('/stickers/packs', async (request) => {
    const { caller } = request;
    const origin = originOf(request);
    return STICKER_PACKS.map((pack) => ({
      id: pack.id,
      name: pack.name,
      description: pack.description,
      cover_url: origin + catalogueImagePath(pack.stickers[0]!.id),
      price_rub: pack.price_rub,
      owned: owns(db, caller.userId, 'sticker_pack', pack),
      lumeo_only: pack.lumeo_only,
      featured: pack.featured,
      stickers: pack.stickers.map((sticker) => ({
        id: sticker.id,
        name: sticker.name,
        image_url: origin + catalogueImagePath(sticker.id),
      })),
    }));
  });

  app.get('/cosmetics', async (request) => {
    const { caller } = request;
    return COSMETICS.map((item) => ({
      id: item.id,
      kind: item.kind,
      name: item.name,
      image_url: catalogueImagePath(item.id),
      price_rub: item.price_rub,
      owned: owns(db, caller.userId, 'cosmetic', item),
      lumeo_only: item.lumeo_only,
      featured: item.featured,
    }));
  });

  app.post<{ Params: { cosmeticId: string } }>('/cosmetics/:cosmeticId/apply', async (request, reply) => {
    const { caller } = request;
    const item = COSMETICS.find((candidate) => candidate.id === request.params.cosmeticId);
    if (item === undefined) throw notFound('Предмет не найден');
    if (!owns(db, caller.userId, 'cosmetic', item)) throw forbidden('Сначала приобретите этот предмет');
    const field = PROFILE_FIELDS[item.kind];
    if (field === undefined) throw badRequest('Этот предмет применяется в настройках сервера');
    // The column name comes from the fixed table above.
    updateUserColumns(db, caller.userId, { [field]: catalogueImagePath(item.id) });
    return reply.code(204).send();
  });
}

/** The site's advertising slots, shown before sign-in too. */
export function registerSiteAds(app: FastifyInstance): void {
  const adsQuery = query({ placement: text(64) });
  app.get<{ Querystring: { placement?: string } }>(
    '/site/ads',
    { schema: { querystring: adsQuery } },
    async (request) => {
      const origin = originOf(request);
      const ads = SITE_ADS[String(request.query.placement ?? '')] ?? [];
      return ads.map((ad) => ({
        format: ad.format,
        ...(ad.image ? { image_url: origin + catalogueImagePath(ad.image) } : {}),
        title: ad.title,
        body: ad.body,
        ...(ad.cta_label ? { cta_label: ad.cta_label, cta_url: `${origin}/` } : {}),
      }));
    },
  );
}

export function registerShopImages(app: FastifyInstance): void {
  app.get<{ Params: { file: string } }>('/shop/images/:file', async (request, reply) => {
    const name = /^([a-z0-9-]+)\.svg$/.exec(request.params.file)?.[1];
    const image = name === undefined ? undefined : catalogueImage(name);
    if (image === undefined) throw notFound('Изображение не найдено');
    return reply
      .header('Content-Type', 'image/svg+xml')
      .header('X-Content-Type-Options', 'nosniff')
      .header('Content-Security-Policy', "default-src 'none'; style-src 'unsafe-inline'; sandbox")
      .header('Cache-Control', 'public, max-age=86400')
      .send(image);
  });
}
