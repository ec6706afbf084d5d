import type { Channel, Server } from '../../core/api';

export const SWITCHER_LIMIT = 8;

export type SwitcherTarget = { kind: 'server'; serverId: string } | { kind: 'channel'; channel: Channel };

export interface SwitcherCandidate {
  key: string;
  label: string;
  meta: string;
  target: SwitcherTarget;
}

/** Every server, then every channel of the active server except categories. */
export function switcherCandidates(
  servers: readonly Server[],
  channels: readonly Channel[],
): SwitcherCandidate[] {
  const serverCandidates = servers.map((server) => ({
    key: `server:${server.id}`,
    label: server.name,
    meta: 'Сервер',
    target: { kind: 'server', serverId: server.id } as const,
  }));
  const channelCandidates = channels
    .filter((channel) => channel.channel_type !== 'category')
    .map((channel) => ({
      key: `channel:${channel.id}`,
      label: channel.name,
      meta: channel.channel_type === 'voice' ? 'Голосовой канал' : 'Текстовый канал',
      target: { kind: 'channel', channel } as const,
    }));
  return [...serverCandidates, ...channelCandidates];
}

/** Label and meta are searched together, so "голос" finds every voice channel. */
export function switcherMatches(
  candidates: readonly SwitcherCandidate[],
  search: string,
): SwitcherCandidate[] {
  const needle = search.trim().toLowerCase();
  return candidates
    .filter((candidate) => `${candidate.label} ${candidate.meta}`.toLowerCase().includes(needle))
    .slice(0, SWITCHER_LIMIT);
}

export function isChannelCandidate(candidate: SwitcherCandidate): boolean {
  return candidate.meta.includes('канал');
}
