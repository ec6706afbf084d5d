import type { ServiceConfig } from './config.js';
import type { BatchedWrites } from './db/batchedWrites.js';
import type { Db } from './db/database.js';
import type { GatewayHub } from './gateway/hub.js';

/** What every route module needs: storage, settings and the live connections. */
export interface ServiceContext {
  db: Db;
  /** Writes on the hot path (new messages) that may share one commit with their neighbours. */
  writes: BatchedWrites;
  config: ServiceConfig;
  gateway: GatewayHub;
}
