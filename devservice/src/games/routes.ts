import type { FastifyInstance } from 'fastify';
import { notFound } from '../http/errors.js';
import { originOf } from '../http/urls.js';
import { findKnownGame, gameKey, KNOWN_GAMES } from './known.js';
import { query, text } from '../http/schemas.js';

function escapeXml(text: string): string {
  return text.replace(/[&<>"']/g, (char) => `&#${char.charCodeAt(0)};`);
}

function hueOf(text: string): number {
  return [...text].reduce((hash, char) => (hash * 31 + char.charCodeAt(0)) % 360, 7);
}

/** A generated cover: the game's name on a colour of its own. */
export function gameCover(game: string): string {
  const hue = hueOf(game);
  return `<svg xmlns="http://www.w3.org/2000/svg" width="240" height="320" viewBox="0 0 240 320">
<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="hsl(${hue},70%,45%)"/>
<stop offset="1" stop-color="hsl(${(hue + 40) % 360},60%,20%)"/></linearGradient></defs>
<rect width="240" height="320" fill="url(#g)"/>
<text x="120" y="170" fill="#fff" font-family="sans-serif" font-size="20" text-anchor="middle">${escapeXml(game)}</text></svg>`;
}

export function registerGameRoutes(app: FastifyInstance): void {
  app.get<{ Querystring: { name?: string } }>(
    '/games/lookup',
    { schema: { querystring: query({ name: text(256) }) } },
    async (request) => {
      const game = findKnownGame(String(request.query.name ?? ''));
      if (game === undefined) throw notFound('Игра не найдена');
      return { name: game, cover_url: `${originOf(request)}/games/covers/${gameKey(game)}.svg` };
    },
  );
}

export function registerGameCovers(app: FastifyInstance): void {
  app.get<{ Params: { file: string } }>('/games/covers/:file', async (request, reply) => {
    const key = /^([a-z0-9а-яё]+)\.svg$/.exec(request.params.file)?.[1];
    const game = KNOWN_GAMES.find((candidate) => gameKey(candidate) === key);
    if (game === undefined) throw notFound('Обложка не найдена');
    return reply
      .header('Content-Type', 'image/svg+xml')
      .header('X-Content-Type-Options', 'nosniff')
      .header('Cache-Control', 'public, max-age=86400')
      .send(gameCover(game));
  });
}
