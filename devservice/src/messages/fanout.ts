import type { ServiceContext } from '../context.js';
import { channelReaders, type ChannelRow } from '../channels/store.js';

/** Sends a frame to every member who may read the channel, optionally leaving one user out. */
export function sendToChannelReaders(
  ctx: ServiceContext,
  channel: ChannelRow,
  op: string,
  d: object,
  exceptUserId?: string,
): void {
  const readers = channelReaders(ctx.db, channel).filter((userId) => userId !== exceptUserId);
  ctx.gateway.send(readers, { op, d });
}
