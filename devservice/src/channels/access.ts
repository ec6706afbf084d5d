import type { Db } from '../db/database.js';
import { notFound } from '../http/errors.js';
import { requireMember, type MemberAccess } from '../servers/access.js';
import { canSeeChannel, channelById, type ChannelRow } from './store.js';

export interface ChannelAccess {
  channel: ChannelRow;
  member: MemberAccess;
}

/** The channel and the caller's standing; a channel the caller may not see is reported as missing. */
export function requireChannel(db: Db, channelId: string, userId: string): ChannelAccess {
  const channel = channelById(db, channelId);
  if (channel === undefined) throw notFound('Канал не найден');
  const member = requireMember(db, channel.server_id, userId);
  if (!canSeeChannel(db, member, channel)) throw notFound('Канал не найден');
  return { channel, member };
}
