import type { Db } from '../db/database.js';
import { nowIso } from '../http/ids.js';
import type { MemberAccess } from '../servers/access.js';
import { hasPermission, Permission } from '../servers/permissions.js';
import { memberRestrictions } from '../servers/store.js';
import { channelsOfServer } from './store.js';

/** What a member may do in a server's voice rooms: publish (voice, camera, screen) and hear. */
export interface VoiceRights {
  canPublish: boolean;
  canSubscribe: boolean;
}

/** Speaking needs SPEAK and neither a server mute nor a time-out; a server deafen stops hearing. */
export function voiceRights(db: Db, member: MemberAccess): VoiceRights {
  const row = memberRestrictions(db, member.server.id, member.userId);
  const timedOut = row?.timeout_until != null && row.timeout_until > nowIso();
  return {
    canPublish: hasPermission(member.mask, Permission.SPEAK) && !timedOut && row?.server_muted !== 1,
    canSubscribe: row?.server_deafened !== 1,
  };
}

/** The media rooms of a server: one per voice channel, named by the channel's id. */
export function voiceRooms(db: Db, serverId: string): string[] {
  return channelsOfServer(db, serverId)
    .filter((channel) => channel.channel_type === 'voice')
    .map((channel) => channel.id);
}
