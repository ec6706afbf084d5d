import type { ContextMenuEntry } from '../ui';
import { entryById, serverOfChannel } from './notificationModes';

// Timed mutes: id (channel or server) → end in ms since 1970, or 0 for a mute without end.

export type MuteTable = Readonly<Record<string, number>>;

const MINUTE_MS = 60_000;

export const MUTE_DURATIONS: readonly { label: string; ms: number }[] = [
  { label: 'На 15 минут', ms: 15 * MINUTE_MS },
  { label: 'На 1 час', ms: 60 * MINUTE_MS },
  { label: 'На 3 часа', ms: 180 * MINUTE_MS },
  { label: 'На 8 часов', ms: 480 * MINUTE_MS },
  { label: 'На 24 часа', ms: 1440 * MINUTE_MS },
  { label: 'До включения', ms: 0 },
];

export const muteEnd = (durationMs: number, now: number): number => (durationMs === 0 ? 0 : now + durationMs);

const running = (end: number | undefined, now: number): boolean =>
  end !== undefined && (end === 0 || end > now);

export function isMuted(mutes: MuteTable, id: string, now: number): boolean {
  return running(entryById(mutes, id), now);
}

/** The channel, or its server when the channel is in the loaded list. */
export function isChannelMuted(
  mutes: MuteTable,
  channels: readonly { id: string; server_id: string }[],
  channelId: string,
  now: number,
): boolean {
  return channelMuteEnd(mutes, channels, channelId, now) !== undefined;
}

/** The table without its ended mutes; the very same table when none has ended. */
export function withoutEndedMutes<T extends MuteTable>(mutes: T, now: number): T {
  const kept = Object.entries(mutes).filter(([, end]) => running(end, now));
  return kept.length === Object.keys(mutes).length ? mutes : (Object.fromEntries(kept) as T);
}

const twoDigits = (value: number): string => String(value).padStart(2, '0');

export function muteLabel(end: number): string {
  if (end === 0) return 'до включения';
  const date = new Date(end);
  return `до ${twoDigits(date.getHours())}:${twoDigits(date.getMinutes())}`;
}

export interface MuteActions {
  mute(id: string, durationMs: number): void;
  unmute(id: string): void;
}

/** A muted id offers only its unmute; any other the durations. */
export function muteMenuEntries(
  mutes: MuteTable,
  id: string,
  now: number,
  actions: MuteActions,
): ContextMenuEntry[] {
  const end = entryById(mutes, id);
  if (end !== undefined && running(end, now)) {
    return [{ label: `Снять заглушение (${muteLabel(end)})`, onSelect: () => actions.unmute(id) }];
  }
  return MUTE_DURATIONS.map(({ label, ms }) => ({ label, onSelect: () => actions.mute(id, ms) }));
}

/** The end of the mute that silences the channel: its own, else its loaded server's; none when not muted. */
export function channelMuteEnd(
  mutes: MuteTable,
  channels: readonly { id: string; server_id: string }[],
  channelId: string,
  now: number,
): number | undefined {
  const serverId = serverOfChannel(channels, channelId);
  return [channelId, serverId]
    .map((id) => (id === undefined ? undefined : entryById(mutes, id)))
    .find((end) => end !== undefined && running(end, now));
}
