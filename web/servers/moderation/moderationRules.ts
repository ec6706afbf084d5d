import { sameId } from '../../core/ids';
import { Permission, maskAllows } from '../permissions';

// Which moderation controls a member's profile offers. The service decides in the end; hiding what
// it would refuse only spares the user a refusal.

export interface ModerationSubject {
  inServerZone: boolean;
  activeServerId: string | null;
  ownerId: string | null;
  ownId: string | null;
  profiledId: string;
  /** Whether the profiled user has a record in the active server's member list. */
  isMember: boolean;
  /** The signed-in user's effective mask in the active server. */
  mask: number;
}

export interface ModerationControls {
  timeouts: boolean;
  kick: boolean;
  ban: boolean;
}

/** The controls to show, or null when the section is not shown at all. */
export function moderationControls(subject: ModerationSubject): ModerationControls | null {
  const { inServerZone, activeServerId, ownerId, ownId, profiledId, isMember, mask } = subject;
  if (!inServerZone || !activeServerId || !isMember) return null;
  if (sameId(profiledId, ownId) || sameId(profiledId, ownerId)) return null;
  const controls = {
    timeouts: maskAllows(mask, Permission.MUTE_MEMBERS),
    kick: maskAllows(mask, Permission.KICK_MEMBERS),
    ban: maskAllows(mask, Permission.BAN_MEMBERS),
  };
  return controls.timeouts || controls.kick || controls.ban ? controls : null;
}

export interface TimeoutChoice {
  seconds: number;
  label: string;
}

/** In the order the section offers them; 0 lifts a time-out. */
export const TIMEOUT_CHOICES: readonly TimeoutChoice[] = [
  { seconds: 300, label: '5 мин' },
  { seconds: 600, label: '10 мин' },
  { seconds: 3600, label: '1 час' },
  { seconds: 86400, label: '1 день' },
  { seconds: 604800, label: '7 дней' },
  { seconds: 0, label: 'Снять' },
];
