import type { Db } from '../db/database.js';
import { keptRead } from '../db/keptReads.js';
import { notFound } from '../http/errors.js';
import { memberAccess, requireMember, type MemberAccess } from '../servers/access.js';
import { serverById } from '../servers/store.js';
import { canSeeChannel, channelById, type ChannelRow } from './store.js';

export interface ChannelAccess {
  channel: ChannelRow;
  member: MemberAccess;
}

function freezeAccess(access: ChannelAccess): ChannelAccess {
  Object.freeze(access.channel);
  Object.freeze(access.member.server);
  Object.freeze(access.member.roleIds);
  Object.freeze(access.member);
  return Object.freeze(access);
}

/** The standing of a member who may see the channel; missing for anyone else. */
function visibleChannelAccess(db: Db, channelId: string, userId: string): ChannelAccess | undefined {
  const channel = channelById(db, channelId);
  const server = channel && serverById(db, channel.server_id);
  const member = server && memberAccess(db, server, userId);
  if (channel === undefined || member === undefined || !canSeeChannel(db, member, channel)) return undefined;
  return freezeAccess({ channel, member });
}

/** Why the caller may not use the channel: no such channel, not a member, or hidden from them. */
function channelRefusal(db: Db, channelId: string, userId: string): never {
  const channel = channelById(db, channelId);
  if (channel === undefined) throw notFound('Канал не найден');
  requireMember(db, channel.server_id, userId);
  throw notFound('Канал не найден');
}

/** The channel and the caller's standing; a channel the caller may not see is reported as missing. */
export function requireChannel(db: Db, channelId: string, userId: string): ChannelAccess {
  const kept = keptRead(db, 'access', `access\n${channelId}\n${userId}`, () =>
    visibleChannelAccess(db, channelId, userId),
  );
  return kept ?? channelRefusal(db, channelId, userId);
}
