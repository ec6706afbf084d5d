import type { ServiceConfig } from './config.js';
import type { BatchedWrites } from './db/batchedWrites.js';
import type { Db } from './db/database.js';
import type { GatewayHub } from './gateway/hub.js';

/** The profile and server fields that hold a picture someone wears. */
export type PictureField =
  | 'avatar_url'
  | 'banner_url'
  | 'avatar_frame_url'
  | 'profile_background_url'
  | 'profile_frame_url'
  | 'icon_url'
  | 'tag_icon_url';

/**
 * The address `value` puts into `field` for `userId`, who reached the service at `origin`, with the
 * field now holding `current`; refuses a picture they may not wear. The shop and the uploads decide,
 * so the profile and server settings ask through here instead of leaning on them.
 */
export type PictureCheck = (
  wearer: { userId: string; origin: string },
  field: PictureField,
  value: string | null,
  current: string,
) => string;

/** What every route module needs: storage, settings and the live connections. */
export interface ServiceContext {
  db: Db;
  /** Writes on the hot path (new messages) that may share one commit with their neighbours. */
  writes: BatchedWrites;
  config: ServiceConfig;
  gateway: GatewayHub;
  checkPicture: PictureCheck;
}
