import type { Zone } from '../store';

export const RAIL_WIDTH = 86;
export const RESIZER_WIDTH = 6;

/** Drag ranges differ from the read ranges on purpose: a channel panel dragged to 240 px reads back as 260 px. */
export const PANEL_DRAG_RANGE = {
  channel: { low: 240, high: 300 },
  right: { low: 280, high: 420 },
} as const;

export type PanelSide = keyof typeof PANEL_DRAG_RANGE;

export interface GridInputs {
  zone: Zone;
  focusMode: boolean;
  channelPanelWidth: number;
  rightPanelWidth: number;
}

export function gridColumns({ zone, focusMode, channelPanelWidth, rightPanelWidth }: GridInputs): string {
  if (zone === 'home') return `${RAIL_WIDTH}px minmax(0, 1fr)`;
  if (focusMode) return `${RAIL_WIDTH}px minmax(360px, 1fr)`;
  return (
    `${RAIL_WIDTH}px ${channelPanelWidth}px ${RESIZER_WIDTH}px minmax(360px, 1fr) ` +
    `${RESIZER_WIDTH}px ${rightPanelWidth}px`
  );
}

/** The channel panel grows with a drag to the right, the right panel with a drag to the left. */
export function draggedWidth(side: PanelSide, startWidth: number, startX: number, currentX: number): number {
  const movement = currentX - startX;
  const width = side === 'channel' ? startWidth + movement : startWidth - movement;
  const { low, high } = PANEL_DRAG_RANGE[side];
  return Math.min(high, Math.max(low, width));
}

export const OVERLAY_ZONES: readonly Zone[] = ['discover', 'shop', 'settings', 'quests'];

export function isBaseZone(zone: Zone): zone is 'server' | 'home' {
  return zone === 'server' || zone === 'home';
}
