import type { Db } from '../db/database.js';
import type { ServerRow } from '../servers/store.js';

export interface CatalogueRow extends ServerRow {
  member_count: number;
  fuel_units: number;
  joined: number;
}

export function discoverableServers(db: Db, userId: string): CatalogueRow[] {
  return db
    .prepare(
      `SELECT s.*,
         (SELECT COUNT(*) FROM members m WHERE m.server_id = s.id) AS member_count,
         (SELECT COALESCE(SUM(units), 0) FROM fuel f WHERE f.server_id = s.id) AS fuel_units,
         EXISTS (SELECT 1 FROM members m WHERE m.server_id = s.id AND m.user_id = ?) AS joined
       FROM servers s WHERE s.discoverable = 1`,
    )
    .all(userId) as CatalogueRow[];
}
