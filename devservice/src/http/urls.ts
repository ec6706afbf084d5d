import type { FastifyRequest } from 'fastify';
import { badRequest } from './errors.js';

const MAX_URL_LENGTH = 2048;

/** An image or link the client may load: empty, a path on this service, or an http(s) address. */
export function checkImageUrl(value: string | null, field: string): string {
  const url = (value ?? '').trim();
  if (url === '') return '';
  const isOwnPath = url.startsWith('/') && !url.startsWith('//');
  const isWebUrl = /^https?:\/\/[^\s]+$/i.test(url);
  if (url.length > MAX_URL_LENGTH || (!isOwnPath && !isWebUrl)) {
    throw badRequest(`Некорректная ссылка на изображение (${field})`);
  }
  return url;
}

/** Scheme, host and port the caller reached the service at, for absolute links in answers. */
export const originOf = (request: FastifyRequest): string => `${request.protocol}://${request.host}`;
