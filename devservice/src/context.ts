import type { ServiceConfig } from './config.js';
import type { Db } from './db/database.js';
import type { GatewayHub } from './gateway/hub.js';

/** What every route module needs: storage, settings and the live connections. */
export interface ServiceContext {
  db: Db;
  config: ServiceConfig;
  gateway: GatewayHub;
}
