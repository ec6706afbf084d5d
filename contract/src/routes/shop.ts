import { Type } from 'typebox';
import { body, E_MAIL, ID, oneOf, pathValues, query, saying, text } from '../bounds.js';
import {
  ClientBootstrap,
  Cosmetic,
  GameInfo,
  ListOf,
  PAYMENT_ITEM_TYPES,
  PaymentLink,
  SiteAd,
  StickerPack,
  SupportThread,
  UploadedFile,
} from '../records.js';
import { noContent, route } from './route.js';

export const SUPPORT_CATEGORIES = [
  'general',
  'account',
  'billing',
  'moderation',
  'security',
  'legal',
] as const;
const TICKET = pathValues('publicToken');
const SUPPORT_MESSAGE = text(4000);

export const shopRoutes = {
  stickerPacks: route({ method: 'GET', url: '/stickers/packs', response: { 200: ListOf(StickerPack) } }),
  /** Image URLs are paths on the service. */
  cosmetics: route({ method: 'GET', url: '/cosmetics', response: { 200: ListOf(Cosmetic) } }),
  applyCosmetic: route({
    method: 'POST',
    url: '/cosmetics/:cosmeticId/apply',
    params: pathValues('cosmeticId'),
    response: noContent,
  }),
  createPayment: route({
    method: 'POST',
    url: '/payments',
    body: body({ item_type: saying('Неизвестный тип товара', oneOf(PAYMENT_ITEM_TYPES)), item_id: ID }, [
      'item_type',
    ]),
    response: { 200: PaymentLink },
  }),
  siteAds: route({
    method: 'GET',
    url: '/site/ads',
    querystring: query({ placement: text(64) }),
    response: { 200: ListOf(SiteAd) },
  }),
};

export const supportRoutes = {
  createSupportTicket: route({
    method: 'POST',
    url: '/support/tickets',
    body: body(
      {
        email: E_MAIL,
        name: text(100),
        category: saying('Неизвестная категория обращения', oneOf(SUPPORT_CATEGORIES)),
        subject: text(160),
        message: SUPPORT_MESSAGE,
      },
      ['email', 'name', 'category', 'subject', 'message'],
    ),
    response: { 200: SupportThread },
  }),
  readSupportTicket: route({
    method: 'GET',
    url: '/support/tickets/:publicToken',
    params: TICKET,
    response: { 200: SupportThread },
  }),
  sendSupportMessage: route({
    method: 'POST',
    url: '/support/tickets/:publicToken/messages',
    params: TICKET,
    body: body({ message: SUPPORT_MESSAGE }, ['message']),
    response: { 200: SupportThread },
  }),
};

export const clientRoutes = {
  clientBootstrap: route({ method: 'GET', url: '/client/bootstrap', response: { 200: ClientBootstrap } }),
  /** The body is the raw file; the answer's URL is a path on the service. */
  uploadImage: route({
    method: 'POST',
    url: '/uploads',
    querystring: query({ server_id: ID }),
    response: { 200: UploadedFile },
  }),
  lookupGame: route({
    method: 'GET',
    url: '/games/lookup',
    querystring: query({ name: text(256) }),
    response: { 200: GameInfo },
  }),
};

const FLAG = body({ verified: Type.Boolean() }, ['verified']);

/** Development mode only: stand-ins for the staff tool that grants verification badges. */
export const devRoutes = {
  setUserVerified: route({
    method: 'PUT',
    url: '/dev/users/:id/verified',
    params: pathValues('id'),
    body: FLAG,
    response: noContent,
  }),
  setServerVerified: route({
    method: 'PUT',
    url: '/dev/servers/:id/verified',
    params: pathValues('id'),
    body: FLAG,
    response: noContent,
  }),
};
