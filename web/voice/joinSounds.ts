import type { ParticipantView } from './engine';

export type PresenceSound = 'user-join' | 'user-leave';

/** The others in the room now; the next snapshot is compared against them. */
export function remoteIdentities(participants: readonly ParticipantView[]): string[] {
  return participants
    .filter((participant) => !participant.isLocal)
    .map((participant) => participant.identity);
}

/** At most one sound per snapshot, an arrival before a departure. */
export function presenceSound(before: readonly string[], now: readonly string[]): PresenceSound | null {
  if (now.some((identity) => !before.includes(identity))) return 'user-join';
  if (before.some((identity) => !now.includes(identity))) return 'user-leave';
  return null;
}
