import type { FastifyInstance } from 'fastify';
import type { ServiceContext } from '../context.js';
import { notFound } from '../http/errors.js';
import { levelForUnits } from '../servers/levels.js';
import { joinServer } from '../joining/joining.js';
import { serverById, serverRecord } from '../servers/store.js';
import { oneOf, query, saying, text } from '../http/schemas.js';
import { type CatalogueRow, discoverableServers } from './store.js';

const TABS = ['recommended', 'popular', 'all'] as const;
type Tab = (typeof TABS)[number];
const MAX_ENTRIES = 100;

const byName = (a: CatalogueRow, b: CatalogueRow) => a.name.localeCompare(b.name, 'ru');

/** Featured and levelled servers first for "recommended"; the most members first for "popular". */
export function arrangeCatalogue(rows: CatalogueRow[], tab: Tab, query: string): CatalogueRow[] {
  const needle = query.trim().toLocaleLowerCase('ru');
  const matching = rows.filter((row) => needle === '' || row.name.toLocaleLowerCase('ru').includes(needle));
  if (tab === 'recommended') {
    return matching
      .filter((row) => row.featured === 1 || levelForUnits(row.fuel_units) >= 1)
      .sort(
        (a, b) =>
          b.featured - a.featured ||
          b.fuel_units - a.fuel_units ||
          b.member_count - a.member_count ||
          byName(a, b),
      );
  }
  if (tab === 'popular') return matching.sort((a, b) => b.member_count - a.member_count || byName(a, b));
  return matching.sort(byName);
}

const entryRecord = (row: CatalogueRow) => ({
  id: row.id,
  name: row.name,
  icon_url: row.icon_url,
  banner_url: row.banner_url,
  description: row.description,
  verified: row.verified === 1,
  featured: row.featured === 1,
  member_count: row.member_count,
  fuel_units: row.fuel_units,
  category: row.category,
  joined: row.joined === 1,
});

export function registerCatalogueRoutes(app: FastifyInstance, ctx: ServiceContext): void {
  const { db } = ctx;

  const catalogueQuery = query({ tab: saying('Неизвестный раздел каталога', oneOf(TABS)), q: text(200) });
  app.get<{ Querystring: { tab?: Tab; q?: string } }>(
    '/servers/discover',
    { schema: { querystring: catalogueQuery } },
    async (request) => {
      const { caller } = request;
      const rows = arrangeCatalogue(
        discoverableServers(db, caller.userId),
        request.query.tab ?? 'recommended',
        request.query.q ?? '',
      );
      return rows.slice(0, MAX_ENTRIES).map(entryRecord);
    },
  );

  app.post<{ Params: { serverId: string } }>('/servers/:serverId/join', async (request) => {
    const { caller } = request;
    const server = serverById(db, request.params.serverId);
    if (server === undefined || server.discoverable !== 1) throw notFound('Сервер не найден в каталоге');
    joinServer(ctx, server, caller.userId);
    return serverRecord(server);
  });
}
